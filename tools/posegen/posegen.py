#!/usr/bin/env python3
"""Builds the figures' clip poses from a few key poses per clip.

    tools/posegen/posegen.py [--data-dir data]

Reads the clip tables (for the events a strike must meet and which clips exist) and writes
data/assets/poses/<character>_poses.json, one pose table per character. Check the output in.

Angles are Euler degrees on each bone, turning it from rest (arms hanging, legs straight,
facing +z, left at -x):
  x below 0 swings an arm or a thigh forward, above 0 back;
  a knee bends with x above 0, an elbow with x below 0;
  the spine, chest and head lean forward with x above 0;
  the hips turn the whole body: x 90 lies face down heading forward, y spins, z rolls;
  an arm goes out sideways with z -90 (left) or +90 (right).
"hip" raises (above 0) or lowers the hips, as a share of the height.
"""
import argparse
import copy
import math
import json
import os
import sys

# --- key poses --------------------------------------------------------------------------------

REST = {}


def pose(hip=0.0, **bones):
    return {"hip": hip, "bones": {k: list(v) for k, v in bones.items()}}


def merge(*poses):
    out = {"hip": 0.0, "bones": {}}
    for p in poses:
        out["hip"] += p.get("hip", 0.0)
        out["bones"].update(copy.deepcopy(p["bones"]))
    return out


def mirror(p):
    """The same pose with left and right swapped."""
    out = {"hip": p.get("hip", 0.0), "bones": {}}
    for name, (x, y, z) in p["bones"].items():
        if name.startswith("Left"):
            name = "Right" + name[4:]
        elif name.startswith("Right"):
            name = "Left" + name[5:]
        out["bones"][name] = [x, -y, -z]
    return out


def turned(p, x=0, y=0, z=0):
    """The pose with the whole body turned at the hips."""
    out = copy.deepcopy(p)
    hx, hy, hz = out["bones"].get("Hips", [0, 0, 0])
    out["bones"]["Hips"] = [hx + x, hy + y, hz + z]
    return out


STAND = pose(LeftUpperArm=(0, 0, -6), RightUpperArm=(0, 0, 6), LeftLowerArm=(-8, 0, 0),
             RightLowerArm=(-8, 0, 0))
BREATHE = merge(STAND, pose(hip=-0.004, Chest=(3, 0, 0), UpperChest=(2, 0, 0), Head=(-2, 0, 0),
                            LeftUpperArm=(0, 0, -8), RightUpperArm=(0, 0, 8)))
GUARD = pose(hip=-0.03, Spine=(8, -10, 0), Chest=(4, 0, 0), Head=(-6, 10, 0),
             LeftUpperArm=(-40, 0, -20), LeftLowerArm=(-110, 0, 0),
             RightUpperArm=(-30, 0, 25), RightLowerArm=(-120, 0, 0),
             LeftUpperLeg=(-15, 0, -4), LeftLowerLeg=(20, 0, 0),
             RightUpperLeg=(12, 0, 4), RightLowerLeg=(18, 0, 0))
GUARD_IN = merge(GUARD, pose(hip=-0.006, Chest=(7, 0, 0)))
CROUCH = pose(hip=-0.16, Spine=(25, 0, 0), Chest=(10, 0, 0), Head=(-25, 0, 0),
              LeftUpperLeg=(-75, 0, -6), LeftLowerLeg=(110, 0, 0), LeftFoot=(-30, 0, 0),
              RightUpperLeg=(-75, 0, 6), RightLowerLeg=(110, 0, 0), RightFoot=(-30, 0, 0),
              LeftUpperArm=(20, 0, -15), RightUpperArm=(20, 0, 15),
              LeftLowerArm=(-30, 0, 0), RightLowerArm=(-30, 0, 0))
HANDS_ON_KNEES = merge(CROUCH, pose(hip=0.08, Spine=(45, 0, 0), LeftUpperArm=(-50, 0, -5),
                                    RightUpperArm=(-50, 0, 5), LeftUpperLeg=(-40, 0, -6),
                                    RightUpperLeg=(-40, 0, 6), LeftLowerLeg=(45, 0, 0),
                                    RightLowerLeg=(45, 0, 0), LeftFoot=(0, 0, 0),
                                    RightFoot=(0, 0, 0)))
REACH_UP = pose(hip=0.02, Spine=(-8, 0, 0), Head=(-20, 0, 0),
                LeftUpperArm=(-165, 0, -10), RightUpperArm=(-165, 0, 10),
                LeftLowerArm=(-10, 0, 0), RightLowerArm=(-10, 0, 0),
                LeftUpperLeg=(10, 0, 0), RightUpperLeg=(5, 0, 0),
                LeftLowerLeg=(30, 0, 0), RightLowerLeg=(20, 0, 0))
TUCK = pose(hip=0.05, Spine=(30, 0, 0), Chest=(15, 0, 0), Head=(10, 0, 0),
            LeftUpperLeg=(-110, 0, -8), RightUpperLeg=(-110, 0, 8),
            LeftLowerLeg=(130, 0, 0), RightLowerLeg=(130, 0, 0),
            LeftUpperArm=(-60, 0, -10), RightUpperArm=(-60, 0, 10),
            LeftLowerArm=(-90, 0, 0), RightLowerArm=(-90, 0, 0))
SPREAD = pose(Spine=(-5, 0, 0), Head=(-15, 0, 0),
              LeftUpperArm=(0, 0, -100), RightUpperArm=(0, 0, 100),
              LeftLowerArm=(-15, 0, 0), RightLowerArm=(-15, 0, 0),
              LeftUpperLeg=(0, 0, -18), RightUpperLeg=(0, 0, 18),
              LeftLowerLeg=(25, 0, 0), RightLowerLeg=(15, 0, 0))
FALL_A = pose(Head=(-20, 0, 0), LeftUpperArm=(-30, 0, -120), RightUpperArm=(-20, 0, 110),
              LeftLowerArm=(-40, 0, 0), RightLowerArm=(-30, 0, 0),
              LeftUpperLeg=(-30, 0, -10), RightUpperLeg=(10, 0, 10),
              LeftLowerLeg=(60, 0, 0), RightLowerLeg=(40, 0, 0))
FALL_B = merge(FALL_A, pose(LeftUpperArm=(-20, 0, -105), RightUpperArm=(-30, 0, 125),
                            LeftUpperLeg=(5, 0, -10), RightUpperLeg=(-30, 0, 10),
                            LeftLowerLeg=(40, 0, 0), RightLowerLeg=(65, 0, 0)))
FLAIL_A = pose(Spine=(-15, 0, 10), Head=(-30, 0, 0),
               LeftUpperArm=(-170, 0, -30), RightUpperArm=(40, 0, 60),
               LeftLowerArm=(-30, 0, 0), RightLowerArm=(-50, 0, 0),
               LeftUpperLeg=(-50, 0, -15), RightUpperLeg=(20, 0, 15),
               LeftLowerLeg=(70, 0, 0), RightLowerLeg=(30, 0, 0))
FLAIL_B = mirror(FLAIL_A)
DIVE = pose(Hips=(80, 0, 0), Head=(-45, 0, 0), Spine=(-10, 0, 0),
            LeftUpperArm=(30, 0, -25), RightUpperArm=(30, 0, 25),
            LeftLowerArm=(-10, 0, 0), RightLowerArm=(-10, 0, 0),
            LeftUpperLeg=(8, 0, -5), RightUpperLeg=(12, 0, 5),
            LeftLowerLeg=(15, 0, 0), RightLowerLeg=(25, 0, 0))
DIVE_SPREAD = merge(DIVE, pose(LeftUpperArm=(0, 0, -95), RightUpperArm=(0, 0, 95),
                               LeftUpperLeg=(0, 0, -22), RightUpperLeg=(0, 0, 22)))
SUPERMAN = merge(DIVE, pose(Head=(-60, 0, 0), LeftUpperArm=(-175, 0, -8),
                            RightUpperArm=(-175, 0, 8)))
LIE_BACK = pose(Hips=(-75, 0, 0), Head=(35, 0, 0),
                LeftUpperLeg=(-30, 0, -6), RightUpperLeg=(-10, 0, 6),
                LeftLowerLeg=(50, 0, 0), RightLowerLeg=(10, 0, 0))
CHILL = merge(LIE_BACK, pose(LeftUpperArm=(-150, 0, -40), RightUpperArm=(-150, 0, 40),
                             LeftLowerArm=(-140, 0, 0), RightLowerArm=(-140, 0, 0),
                             RightUpperLeg=(-60, 0, 6), RightLowerLeg=(100, 0, 0)))
PHONE = merge(LIE_BACK, pose(RightUpperArm=(-40, 0, 20), RightLowerArm=(-150, 0, 0),
                             LeftUpperArm=(-60, 0, -10), LeftLowerArm=(-70, 0, 0),
                             Head=(20, 25, 0)))
THINK = merge(LIE_BACK, pose(RightUpperArm=(-70, 0, 10), RightLowerArm=(-140, 0, 0),
                             LeftUpperArm=(-30, 0, -20), LeftLowerArm=(-90, 0, 0),
                             Head=(30, 0, -12), Hips=(-75, 0, 25)))
GLIDE = pose(Hips=(75, 0, 0), Head=(-50, 0, 0),
             LeftUpperArm=(0, 0, -90), RightUpperArm=(0, 0, 90),
             LeftLowerArm=(0, 0, 0), RightLowerArm=(0, 0, 0),
             LeftUpperLeg=(0, 0, -14), RightUpperLeg=(0, 0, 14))
GLIDE_LIFT = merge(GLIDE, pose(LeftUpperArm=(0, 0, -82), RightUpperArm=(0, 0, 82)))
ZIP_HOLD = pose(Spine=(-5, 0, 0), Head=(-15, 0, 0), Hips=(35, 0, 0),
                LeftUpperArm=(-165, 0, 5), RightUpperArm=(-165, 0, -5),
                LeftLowerArm=(-20, 0, 0), RightLowerArm=(-20, 0, 0),
                LeftUpperLeg=(-10, 0, -4), RightUpperLeg=(25, 0, 4),
                LeftLowerLeg=(40, 0, 0), RightLowerLeg=(70, 0, 0))
# The shooting hand flicks out to the side at hip height, clear of the body but short of a foe
# at arm's length, so that what it fires leaves from outside every collider.
SHOOT_R = pose(Spine=(0, -15, 0), Head=(-5, 10, 0),
               RightUpperArm=(-15, 0, 30), RightLowerArm=(-10, 0, 0), RightHand=(0, 0, 0),
               LeftUpperArm=(-15, 0, -30), LeftLowerArm=(-10, 0, 0))
SWING_R = pose(Head=(-25, 0, 0), Spine=(-5, 0, 0),
               RightUpperArm=(-160, 0, 20), RightLowerArm=(-10, 0, 0),
               LeftUpperArm=(-20, 0, -35), LeftLowerArm=(-60, 0, 0),
               LeftUpperLeg=(-45, 0, -6), RightUpperLeg=(-10, 0, 6),
               LeftLowerLeg=(80, 0, 0), RightLowerLeg=(60, 0, 0))
SWING_R_REACH = merge(SWING_R, pose(LeftUpperLeg=(-70, 0, -6), RightUpperLeg=(-30, 0, 6),
                                    LeftLowerLeg=(50, 0, 0), RightLowerLeg=(30, 0, 0),
                                    Spine=(-15, 0, 0)))
SWING_R_BACK = merge(SWING_R, pose(LeftUpperLeg=(10, 0, -6), RightUpperLeg=(30, 0, 6),
                                   LeftLowerLeg=(70, 0, 0), RightLowerLeg=(90, 0, 0),
                                   Spine=(10, 0, 0)))
CLIMB_A = pose(Spine=(10, 0, 0), Head=(-30, 0, 0),
               LeftUpperArm=(-160, 0, -25), LeftLowerArm=(-30, 0, 0),
               RightUpperArm=(-100, 0, 30), RightLowerArm=(-80, 0, 0),
               LeftUpperLeg=(-30, 0, -20), LeftLowerLeg=(60, 0, 0),
               RightUpperLeg=(-70, 0, 20), RightLowerLeg=(100, 0, 0))
CLIMB_B = mirror(CLIMB_A)
SWIM_TREAD_A = pose(Hips=(20, 0, 0), Head=(-20, 0, 0),
                    LeftUpperArm=(-60, 0, -70), RightUpperArm=(-60, 0, 70),
                    LeftLowerArm=(-30, 0, 0), RightLowerArm=(-30, 0, 0),
                    LeftUpperLeg=(-30, 0, -10), RightUpperLeg=(10, 0, 10),
                    LeftLowerLeg=(60, 0, 0), RightLowerLeg=(40, 0, 0))
SWIM_TREAD_B = merge(SWIM_TREAD_A, pose(LeftUpperArm=(-60, 0, -30), RightUpperArm=(-60, 0, 30),
                                        LeftUpperLeg=(10, 0, -10), RightUpperLeg=(-30, 0, 10)))
CRAWL_A = pose(Hips=(85, 0, 0), Head=(-50, 0, 0), Chest=(0, 15, 0),
               LeftUpperArm=(-175, 0, 0), LeftLowerArm=(-5, 0, 0),
               RightUpperArm=(20, 0, 10), RightLowerArm=(-20, 0, 0),
               LeftUpperLeg=(-15, 0, -4), RightUpperLeg=(15, 0, 4),
               LeftLowerLeg=(20, 0, 0), RightLowerLeg=(10, 0, 0))
CRAWL_B = merge(CRAWL_A, pose(LeftUpperArm=(-90, 0, -10), RightUpperArm=(-90, 0, 10),
                              LeftLowerArm=(-40, 0, 0), RightLowerArm=(-40, 0, 0),
                              Chest=(0, 0, 0)))
SKATE = pose(hip=-0.06, Spine=(20, 0, 0), Head=(-15, 0, 0),
             LeftUpperArm=(20, 0, -40), RightUpperArm=(-30, 0, 40),
             LeftUpperLeg=(-40, 0, -8), RightUpperLeg=(15, 0, 8),
             LeftLowerLeg=(55, 0, 0), RightLowerLeg=(30, 0, 0))
STAGGER = pose(hip=-0.03, Spine=(-20, 0, 0), Chest=(-15, 0, 0), Head=(-25, 0, 0),
               LeftUpperArm=(-40, 0, -40), RightUpperArm=(-40, 0, 40),
               LeftLowerArm=(-60, 0, 0), RightLowerArm=(-60, 0, 0),
               LeftUpperLeg=(-20, 0, -5), LeftLowerLeg=(30, 0, 0), RightUpperLeg=(15, 0, 5))
LIE_FLAT = pose(hip=-0.44, Hips=(-90, 0, 0), Head=(10, 30, 0),
                LeftUpperArm=(-30, 0, -60), RightUpperArm=(-20, 0, 70),
                LeftUpperLeg=(0, 0, -10), RightUpperLeg=(-20, 0, 10), RightLowerLeg=(30, 0, 0))
HELD_UP = pose(hip=0.05, Head=(-20, 0, 0), LeftUpperArm=(-120, 0, -10),
               RightUpperArm=(-120, 0, 10), LeftLowerArm=(-100, 0, 0),
               RightLowerArm=(-100, 0, 0), LeftUpperLeg=(-20, 0, -5), RightUpperLeg=(10, 0, 5),
               LeftLowerLeg=(40, 0, 0), RightLowerLeg=(20, 0, 0))
# held up by a boss in front of it: lifted, kicking, limp by the end of the beating
HELD = [(0.0, STAGGER), (0.2, HELD_UP),
        (0.45, merge(HELD_UP, pose(LeftUpperLeg=(-25, 0, -5), RightUpperLeg=(10, 0, 5)))),
        (0.7, merge(HELD_UP, pose(LeftUpperLeg=(10, 0, -5), RightUpperLeg=(-25, 0, 5)))),
        (1.0, merge(HELD_UP, pose(Head=(25, 0, 0), Spine=(10, 0, 0))))]


def planted_hip(thigh, knee):
    """How far the hips drop (share of the height) so that a foot reaching forward by thigh
    degrees, its knee bent by knee degrees, stands on the ground."""
    thigh_len, shin_len = 0.235, 0.225  # the rig's, as shares of the height
    drop = thigh_len * math.cos(math.radians(thigh)) + shin_len * math.cos(math.radians(thigh - knee))
    return -(thigh_len + shin_len - drop)


def stride(reach, lift, lean, arm):
    """The contact pose of a run with the left foot forward, and the passing pose after it."""
    contact = pose(hip=planted_hip(reach, 12), Spine=(lean, 8, 0), Head=(-lean * 0.6, -8, 0),
                   LeftUpperLeg=(-reach, 0, -2), LeftLowerLeg=(12, 0, 0), LeftFoot=(-8, 0, 0),
                   RightUpperLeg=(reach * 0.7, 0, 2), RightLowerLeg=(lift * 0.6, 0, 0),
                   LeftUpperArm=(arm, 0, -8), LeftLowerArm=(-50, 0, 0),
                   RightUpperArm=(-arm, 0, 8), RightLowerArm=(-80, 0, 0))
    passing = pose(hip=0.02, Spine=(lean, 0, 0), Head=(-lean * 0.6, 0, 0),
                   LeftUpperLeg=(reach * 0.1, 0, -2), LeftLowerLeg=(25, 0, 0),
                   RightUpperLeg=(-reach * 0.6, 0, 2), RightLowerLeg=(lift, 0, 0),
                   LeftUpperArm=(arm * 0.2, 0, -8), LeftLowerArm=(-60, 0, 0),
                   RightUpperArm=(-arm * 0.2, 0, 8), RightLowerArm=(-70, 0, 0))
    return [(0.0, contact), (0.25, passing), (0.5, mirror(contact)), (0.75, mirror(passing))]


WALK = stride(22, 35, 3, 15)
RUN = stride(40, 95, 12, 40)
SPRINT = stride(46, 120, 22, 60)


def loop_keys(cycle):
    return list(cycle)


def leaned(keys, x=0, z=0):
    return [(t, turned(p, x=x, z=z)) for t, p in keys]


def strike_keys(wind, hit, recover, strikes, end_pose=GUARD):
    """A strike: guard, wind-up, the hit at each strike time, back to guard."""
    keys = [(0.0, GUARD)]
    first = strikes[0]
    keys.append((max(0.02, first * 0.55), wind))
    for i, t in enumerate(strikes):
        keys.append((t, hit[i] if isinstance(hit, list) else hit))
        if i + 1 < len(strikes):
            keys.append(((t + strikes[i + 1]) / 2, wind))
    last = strikes[-1]
    keys.append((min(0.97, last + (1 - last) * 0.35), recover))
    keys.append((1.0, end_pose))
    return keys


def flip(base, axis="x", turns=1, tuck=TUCK, start=None, end=None):
    start = start or CROUCH
    end = end or CROUCH
    keys = [(0.0, start), (0.15, REACH_UP)]
    steps = 4 * turns
    for i in range(1, steps):
        t = 0.15 + 0.7 * i / steps
        angle = 360.0 * i / steps
        keys.append((t, turned(tuck, **{axis: angle})))
    keys.append((0.85, turned(tuck, **{axis: 360.0 * turns})))
    keys.append((1.0, turned(end, **{axis: 360.0 * turns})))
    return keys


def spin(p, axis="y", steps=4, turns=1):
    return [(i / steps, turned(p, **{axis: 360.0 * turns * i / steps})) for i in range(steps)] + \
           [(1.0, turned(p, **{axis: 360.0 * turns}))]


# --- the clips ---------------------------------------------------------------------------------

PUNCH_R_WIND = merge(GUARD, pose(Spine=(5, 25, 0), RightUpperArm=(10, 0, 30),
                                 RightLowerArm=(-130, 0, 0)))
PUNCH_R_HIT = merge(GUARD, pose(hip=-0.04, Spine=(12, -35, 0), Chest=(5, -10, 0),
                                RightUpperArm=(-90, -10, 0), RightLowerArm=(-3, 0, 0),
                                LeftUpperArm=(-20, 0, -30), LeftLowerArm=(-120, 0, 0),
                                LeftUpperLeg=(-30, 0, -4), LeftLowerLeg=(30, 0, 0)))
PUNCH_L_WIND = mirror(PUNCH_R_WIND)
PUNCH_L_HIT = mirror(PUNCH_R_HIT)
UPPER_WIND = merge(GUARD, pose(hip=-0.08, Spine=(20, 20, 0), RightUpperArm=(20, 0, 20),
                               RightLowerArm=(-100, 0, 0), LeftUpperLeg=(-40, 0, -4),
                               LeftLowerLeg=(60, 0, 0), RightUpperLeg=(-20, 0, 4),
                               RightLowerLeg=(50, 0, 0)))
UPPER_HIT = merge(GUARD, pose(hip=0.03, Spine=(-12, -25, 0), Head=(-20, 0, 0),
                              RightUpperArm=(-160, 0, -10), RightLowerArm=(-25, 0, 0)))
KICK_WIND = merge(GUARD, pose(hip=-0.02, Spine=(-5, 0, 0), RightUpperLeg=(-80, 0, 4),
                              RightLowerLeg=(110, 0, 0), LeftLowerLeg=(15, 0, 0)))
KICK_HIT = merge(GUARD, pose(hip=-0.02, Spine=(-20, 0, 0), Head=(10, 0, 0),
                             RightUpperLeg=(-95, 0, 4), RightLowerLeg=(5, 0, 0),
                             RightFoot=(-30, 0, 0), LeftUpperLeg=(5, 0, -4),
                             LeftLowerLeg=(10, 0, 0), LeftUpperArm=(-20, 0, -50),
                             RightUpperArm=(20, 0, 40)))
SPIN_HIT_A = turned(KICK_HIT, y=180)
SPIN_HIT_B = turned(KICK_HIT, y=360)
SPIN_WIND = turned(KICK_WIND, y=90)
FLY_KICK = merge(KICK_HIT, pose(hip=0.06, LeftUpperLeg=(-60, 0, -4), LeftLowerLeg=(110, 0, 0)))
SLAM_HIT = merge(CROUCH, pose(Spine=(50, 0, 0), LeftUpperArm=(-100, 0, -10),
                              RightUpperArm=(-100, 0, 10), LeftLowerArm=(0, 0, 0),
                              RightLowerArm=(0, 0, 0), hip=-0.02))
SWEEP_HIT = merge(CROUCH, pose(hip=-0.05, Hips=(0, -60, 0), RightUpperLeg=(-80, 0, 60),
                               RightLowerLeg=(10, 0, 0), LeftUpperArm=(-10, 0, -60),
                               RightUpperArm=(-10, 0, 60)))
EVADE_KICK_HIT = merge(KICK_HIT, pose(Hips=(-30, 0, 0), RightUpperLeg=(-120, 0, 4)))
SHOOT_BOTH = merge(SHOOT_R, mirror(SHOOT_R), pose(Spine=(0, 0, 0), Head=(-5, 0, 0)))
THROW_WIND = merge(GUARD, pose(Spine=(-10, 40, 0), RightUpperArm=(30, 0, 80),
                               RightLowerArm=(-110, 0, 0)))
THROW_HIT = merge(GUARD, pose(Spine=(10, -20, 0), RightUpperArm=(-15, 0, 30),
                              RightLowerArm=(-10, 0, 0)))
KNOCK = [(0.0, STAGGER), (0.15, turned(STAGGER, x=-40)), (0.3, LIE_FLAT), (0.6, LIE_FLAT),
         (0.78, merge(CROUCH, pose(LeftUpperArm=(-30, 0, -40), RightUpperArm=(-30, 0, 40)))),
         (1.0, GUARD)]


def hero_clips():
    c = {}
    # standing and running
    c["StandIdle"] = [(0.0, STAND), (0.5, BREATHE), (1.0, STAND)]
    c["Idle"] = c["StandIdle"]
    c["StandIdleCombat"] = [(0.0, GUARD), (0.5, GUARD_IN), (1.0, GUARD)]
    c["RunRest"] = [(0.0, HANDS_ON_KNEES), (0.5, merge(HANDS_ON_KNEES, pose(hip=-0.008,
                                                                            Chest=(6, 0, 0)))),
                    (1.0, HANDS_ON_KNEES)]
    c["Walk"] = WALK
    c["Run"] = RUN
    c["RunForward"] = RUN
    c["SprintForward"] = SPRINT
    c["RunTurnLeft"] = leaned(RUN, z=-14)
    c["RunTurnRight"] = leaned(RUN, z=14)
    c["RunTurnBack"] = [(t, merge(p, pose(Spine=(10, 35, 0), Head=(-5, 45, 0)))) for t, p in RUN]
    c["SprintStop"] = [(0.0, SPRINT[0][1]),
                       (0.3, pose(hip=-0.08, Spine=(-20, 0, 0), LeftUpperLeg=(-50, 0, -4),
                                  LeftLowerLeg=(20, 0, 0), RightUpperLeg=(10, 0, 4),
                                  RightLowerLeg=(70, 0, 0), LeftUpperArm=(-40, 0, -30),
                                  RightUpperArm=(-40, 0, 30))), (1.0, STAND)]
    # zips
    c["ZipHop"] = [(0.0, CROUCH), (0.4, REACH_UP), (1.0, ZIP_HOLD)]
    c["ZipStartGround"] = [(0.0, CROUCH), (1.0, ZIP_HOLD)]
    c["ZipStartAir"] = [(0.0, FALL_A), (1.0, ZIP_HOLD)]
    for name in ("ZipNear", "ZipMedium", "ZipFar"):
        c[name] = [(0.0, ZIP_HOLD), (0.5, merge(ZIP_HOLD, pose(RightUpperLeg=(40, 0, 4),
                                                              LeftUpperLeg=(-20, 0, -4)))),
                   (1.0, ZIP_HOLD)]
    c["ZipEnd"] = [(0.0, ZIP_HOLD), (0.5, TUCK), (1.0, CROUCH)]
    # air
    c["Fall"] = [(0.0, FALL_A), (0.5, FALL_B), (1.0, FALL_A)]
    c["FallFlail"] = [(0.0, FLAIL_A), (0.5, FLAIL_B), (1.0, FLAIL_A)]
    c["GlideStopFall"] = [(0.0, SPREAD), (0.5, FALL_B), (1.0, SPREAD)]
    c["LandToRun"] = [(0.0, CROUCH), (0.6, merge(RUN[0][1], pose(hip=-0.05))), (1.0, RUN[0][1])]
    c["LandHard"] = [(0.0, FALL_A), (0.15, merge(CROUCH, pose(hip=-0.06, Spine=(50, 0, 0),
                                                              RightUpperArm=(-60, 0, 20),
                                                              RightLowerArm=(0, 0, 0)))),
                     (0.7, CROUCH), (1.0, STAND)]
    c["LandRecover"] = [(0.0, CROUCH), (1.0, STAND)]
    c["Jump"] = [(0.0, CROUCH), (0.25, REACH_UP), (0.6, TUCK), (1.0, FALL_A)]
    c["JumpHigh"] = [(0.0, CROUCH), (0.2, REACH_UP), (0.5, merge(REACH_UP, pose(hip=0.02))),
                     (0.8, TUCK), (1.0, FALL_A)]
    c["JumpFromClimb"] = [(0.0, CLIMB_A), (0.3, turned(TUCK, x=-60)), (1.0, FALL_A)]
    c["JumpSpin"] = [(0.0, CROUCH)] + [(0.2 + 0.6 * i / 4, turned(TUCK, y=90 * i)) for i in
                                       range(1, 5)] + [(1.0, turned(FALL_A, y=360))]
    c["CornerJump"] = [(0.0, RUN[0][1]), (0.3, merge(REACH_UP, pose(Hips=(0, 0, -20)))),
                       (0.7, turned(TUCK, z=-30)), (1.0, FALL_A)]
    c["CornerJumpFlip"] = flip(TUCK, "x", end=FALL_A)
    c["CornerJumpSpin"] = flip(TUCK, "y", end=FALL_A)
    c["SwingJumpLeft"] = [(0.0, mirror(SWING_R_REACH)), (0.4, turned(TUCK, z=-40)),
                          (1.0, FALL_A)]
    c["SwingJumpRight"] = [(0.0, SWING_R_REACH), (0.4, turned(TUCK, z=40)), (1.0, FALL_A)]
    c["SwingJumpFlip"] = flip(TUCK, "x", start=SWING_R_REACH, end=FALL_A)
    c["SwingJumpLow"] = [(0.0, SWING_R_BACK), (0.5, REACH_UP), (1.0, FALL_A)]
    c["IntroJump"] = [(0.0, STAND), (0.2, CROUCH), (0.4, REACH_UP), (0.7, SUPERMAN),
                      (1.0, DIVE)]
    c["WallJump"] = [(0.0, CLIMB_A), (0.3, turned(CROUCH, x=-50)), (0.7, TUCK), (1.0, FALL_A)]
    c["PointJump"] = [(0.0, CROUCH), (0.3, REACH_UP), (0.7, TUCK), (1.0, FALL_A)]
    c["PointJumpFlip"] = flip(TUCK, "x", end=FALL_A)
    c["Dive"] = [(0.0, DIVE), (0.5, merge(DIVE, pose(LeftUpperArm=(40, 0, -30),
                                                    RightUpperArm=(40, 0, 30)))), (1.0, DIVE)]
    c["DiveSpread"] = [(0.0, DIVE_SPREAD), (0.5, merge(DIVE_SPREAD, pose(
        LeftUpperArm=(0, 0, -85), RightUpperArm=(0, 0, 85)))), (1.0, DIVE_SPREAD)]
    c["DiveBackward"] = [(0.0, turned(LIE_BACK, x=-15)), (0.5, turned(SPREAD, x=-90)),
                         (1.0, turned(LIE_BACK, x=-15))]
    c["DiveSlingShot"] = [(0.0, SUPERMAN), (0.5, merge(SUPERMAN, pose(Head=(-50, 0, 0)))),
                          (1.0, SUPERMAN)]
    c["DiveTrickSpin"] = spin(DIVE, "y")
    c["DiveTrickStar"] = [(0.0, DIVE_SPREAD), (0.5, turned(DIVE_SPREAD, y=180)),
                          (1.0, DIVE_SPREAD)]
    c["TrickPhone"] = [(0.0, PHONE), (0.5, merge(PHONE, pose(Head=(20, 35, 0)))), (1.0, PHONE)]
    c["TrickThink"] = [(0.0, THINK), (0.5, merge(THINK, pose(Head=(35, 0, -18)))), (1.0, THINK)]
    c["TrickChill"] = [(0.0, CHILL), (0.5, merge(CHILL, pose(RightLowerLeg=(90, 0, 0)))),
                       (1.0, CHILL)]
    c["WindVelocity"] = [(0.0, merge(DIVE, pose(Hips=(60, 0, 0)))),
                         (0.5, merge(DIVE, pose(Hips=(62, 0, 4)))), (1.0, merge(DIVE, pose(
                             Hips=(60, 0, 0))))]
    c["AirZipRight"] = [(0.0, FALL_A), (0.2, merge(FALL_A, SHOOT_R)),
                        (0.5, merge(ZIP_HOLD, pose(LeftUpperArm=(-20, 0, -40)))),
                        (1.0, TUCK)]
    c["AirZipLeft"] = [(t, mirror(p)) for t, p in c["AirZipRight"]]
    c["AirZipBoth"] = [(0.0, FALL_A), (0.15, merge(FALL_A, mirror(SHOOT_R))),
                       (0.25, merge(FALL_A, SHOOT_BOTH)), (0.55, ZIP_HOLD), (1.0, TUCK)]
    c["GlideStart"] = [(0.0, FALL_A), (1.0, GLIDE)]
    c["Glide"] = [(0.0, GLIDE), (0.5, GLIDE_LIFT), (1.0, GLIDE)]
    c["GlideBankLeft"] = [(0.0, turned(GLIDE, z=-25)), (0.5, turned(GLIDE_LIFT, z=-28)),
                          (1.0, turned(GLIDE, z=-25))]
    c["GlideBankRight"] = [(t, turned(p, z=50)) for t, p in c["GlideBankLeft"]]
    c["GlideRollLeft"] = spin(GLIDE, "z", turns=-1)
    c["GlideRollRight"] = spin(GLIDE, "z")
    c["GroundTrickFlip"] = flip(TUCK, "x", end=STAND)
    c["GroundTrickSpin"] = flip(TUCK, "y", end=STAND)
    handstand = turned(merge(REACH_UP, pose(LeftUpperLeg=(0, 0, -15), RightUpperLeg=(0, 0, 15),
                                            LeftLowerLeg=(0, 0, 0), RightLowerLeg=(0, 0, 0))),
                       x=180)
    handstand["hip"] = 0.28
    c["GroundTrickHandstand"] = [(0.0, CROUCH), (0.25, turned(CROUCH, x=90)), (0.45, handstand),
                                 (0.7, handstand), (0.85, turned(TUCK, x=300)),
                                 (1.0, turned(STAND, x=360))]
    # web swings, climbs, swims and skates
    c["SwingStartR"] = [(0.0, FALL_A), (0.15, merge(FALL_A, SHOOT_R)), (0.4, SWING_R_REACH),
                        (1.0, SWING_R)]
    c["SwingStartL"] = [(t, mirror(p)) for t, p in c["SwingStartR"]]
    c["SwingStartFlipR"] = [(0.0, FALL_A), (0.2, merge(FALL_A, SHOOT_R)),
                            (0.45, turned(SWING_R, x=-180)), (0.7, turned(SWING_R, x=-300)),
                            (1.0, turned(SWING_R, x=-360))]
    c["SwingFromGroundR"] = [(0.0, CROUCH), (0.1, merge(CROUCH, SHOOT_R)), (0.5, SWING_R_BACK),
                             (1.0, SWING_R)]
    c["SwingFromReverseL"] = [(0.0, mirror(SWING_R_BACK)), (0.1, mirror(SWING_R)),
                              (1.0, mirror(SWING_R_REACH))]
    c["LeftHandClose"] = [(0.0, pose(LeftLowerArm=(-20, 0, 0))),
                          (1.0, pose(LeftLowerArm=(-70, 0, 0), LeftHand=(-40, 0, 0)))]
    c["RightHandClose"] = [(t, mirror(p)) for t, p in c["LeftHandClose"]]
    c["LoopDeLoop"] = [(i / 4, turned(SWING_R_REACH, x=-90 * i)) for i in range(4)] + \
                      [(1.0, turned(SWING_R_REACH, x=-360))]
    c["LoopDeLoopL"] = [(t, mirror(p)) for t, p in c["LoopDeLoop"]]
    c["ClimbHold"] = [(0.0, CLIMB_A), (0.5, merge(CLIMB_A, pose(hip=-0.01))), (1.0, CLIMB_A)]
    c["ClimbUp"] = [(0.0, CLIMB_A), (0.5, CLIMB_B), (1.0, CLIMB_A)]
    c["ClimbLeft"] = [(0.0, turned(CLIMB_A, z=-8)), (0.5, turned(CLIMB_B, z=8)),
                      (1.0, turned(CLIMB_A, z=-8))]
    c["ClimbRight"] = [(t, mirror(p)) for t, p in c["ClimbLeft"]]
    c["SwimIdle"] = [(0.0, SWIM_TREAD_A), (0.5, SWIM_TREAD_B), (1.0, SWIM_TREAD_A)]
    c["SwimFast"] = [(0.0, CRAWL_A), (0.25, CRAWL_B), (0.5, mirror(CRAWL_A)),
                     (0.75, mirror(CRAWL_B)), (1.0, CRAWL_A)]
    c["SwimRoll"] = spin(CRAWL_B, "z")
    c["SkateStart"] = [(0.0, CROUCH), (1.0, SKATE)]
    c["SkateSpin"] = [(0.0, SKATE)] + [(i / 4, turned(SKATE, y=90 * i)) for i in range(1, 4)] + \
                     [(1.0, turned(SKATE, y=360))]
    c["Skate"] = [(0.0, SKATE), (0.5, mirror(SKATE)), (1.0, SKATE)]
    c["SkateLeanLeft"] = [(t, turned(p, z=-18)) for t, p in c["Skate"]]
    c["SkateLeanRight"] = [(t, turned(p, z=18)) for t, p in c["Skate"]]
    # the wing gear's own clips share the table: the hero holds the glide pose through them
    c["WingOpen"] = c["GlideStart"]
    c["WingClose"] = [(0.0, GLIDE), (1.0, FALL_A)]
    c["WingIdle"] = c["Glide"]
    c["WingGlideDown"] = [(t, turned(p, x=15)) for t, p in c["Glide"]]
    c["WingGlide"] = c["Glide"]
    c["WingGlideUp"] = [(t, turned(p, x=-15)) for t, p in c["Glide"]]
    # reactions
    c["StaggerFront"] = [(0.0, GUARD), (0.25, STAGGER), (1.0, GUARD)]
    c["StaggerSide"] = [(0.0, GUARD), (0.25, turned(STAGGER, z=20, y=-30)), (1.0, GUARD)]
    # played on an additive layer: a flinch of the chest on top of whatever else plays
    c["StaggerLayeredChest"] = [(0.0, pose()), (0.3, pose(Chest=(-18, 0, 0),
                                                          UpperChest=(-8, 0, 0),
                                                          Head=(-12, 0, 0))), (1.0, pose())]
    c["KnockDownBack"] = KNOCK
    c["KnockDownSpin"] = [(0.0, STAGGER), (0.15, turned(STAGGER, y=180, x=-30)),
                          (0.3, turned(LIE_FLAT, y=360))] + [(t, turned(p, y=360)) for t, p in
                                                             KNOCK[3:]]
    c["Death"] = [(0.0, STAGGER), (0.2, turned(STAGGER, x=-45)), (0.4, LIE_FLAT), (1.0, LIE_FLAT)]
    c["ZedavOdiGrabVictim"] = [(0.0, STAGGER), (0.2, HELD_UP), (0.6, merge(HELD_UP, pose(
        LeftUpperLeg=(10, 0, -5), RightUpperLeg=(-25, 0, 5)))), (1.0, HELD_UP)]
    c["ZavozGrabVictim"] = [(0.0, STAGGER), (0.25, HELD_UP), (0.5, turned(HELD_UP, z=15)),
                            (0.75, turned(HELD_UP, z=-15)), (1.0, LIE_FLAT)]
    c["ZavozCutscenePlayer"] = [(0.0, GUARD), (0.3, STAGGER), (0.6, GUARD), (1.0, STAND)]
    # riding the runaway car: crouched on its roof, knees deep, hands low for balance; the
    # finishing move casts a web with each hand, hauls on both, then yanks the driver out
    legs = pose(LeftUpperLeg=(-70, 0, -8), LeftLowerLeg=(100, 0, 0), LeftFoot=(-25, 0, 0),
                RightUpperLeg=(-70, 0, 8), RightLowerLeg=(100, 0, 0), RightFoot=(-25, 0, 0))
    perched = merge(legs, pose(hip=-0.35, Chest=(20, 0, 0), LeftUpperArm=(-20, 0, -35),
                               RightUpperArm=(-20, 0, 35)))
    ride = merge(perched, pose(Head=(-15, 0, 0), LeftLowerArm=(-30, 0, 0),
                               RightLowerArm=(-30, 0, 0)))
    c["CarRide"] = [(0.0, ride), (0.5, merge(ride, pose(
        hip=-0.02, Chest=(24, 0, 0), Head=(-18, 0, 0), LeftUpperArm=(-25, 0, -40),
        LeftLowerArm=(-35, 0, 0), RightUpperArm=(-25, 0, 40), RightLowerArm=(-35, 0, 0)))),
        (1.0, ride)]
    web_left = merge(perched, pose(Chest=(10, 0, 0), LeftUpperArm=(-10, 0, -85)))
    c["CarFinish"] = [
        (0.0, perched), (0.08, web_left),
        (0.16, merge(web_left, pose(RightUpperArm=(-10, 0, 85)))),
        (0.3, merge(legs, pose(hip=-0.45, Chest=(-15, 0, 0), Head=(10, 0, 0),
                               LeftUpperArm=(-40, 0, -60), LeftLowerArm=(-60, 0, 0),
                               RightUpperArm=(-40, 0, 60), RightLowerArm=(-60, 0, 0)))),
        (0.8, merge(legs, pose(hip=-0.45, Chest=(-20, 0, 0), Head=(10, 0, 0),
                               LeftUpperArm=(-45, 0, -60), LeftLowerArm=(-70, 0, 0),
                               RightUpperArm=(-150, 0, 20), RightLowerArm=(-10, 0, 0)))),
        (0.92, merge(legs, pose(hip=-0.3, Chest=(-30, 0, 0), Spine=(-10, 0, 0),
                                LeftUpperArm=(-45, 0, -60), RightUpperArm=(-60, 0, 70),
                                RightLowerArm=(-90, 0, 0)))),
        (1.0, perched)]
    roll = [(0.0, GUARD), (0.15, CROUCH)] + [(0.15 + 0.5 * i / 4, turned(TUCK, x=90 * i)) for i in
                                             range(1, 5)] + [(0.8, turned(CROUCH, x=360)),
                                                             (1.0, turned(GUARD, x=360))]
    c["DodgeFront"] = roll
    c["DodgeBack"] = [(0.0, GUARD), (0.15, CROUCH)] + \
                     [(0.15 + 0.5 * i / 4, turned(TUCK, x=-90 * i)) for i in range(1, 5)] + \
                     [(0.8, turned(CROUCH, x=-360)), (1.0, turned(GUARD, x=-360))]
    side = merge(CROUCH, pose(Hips=(0, 0, -25), LeftUpperLeg=(-20, 0, -40),
                              LeftLowerLeg=(30, 0, 0), RightUpperLeg=(-80, 0, 10)))
    c["DodgeLeft"] = [(0.0, GUARD), (0.3, side), (0.55, side), (1.0, GUARD)]
    c["DodgeRight"] = [(t, mirror(p)) for t, p in c["DodgeLeft"]]
    c["EvadeDownKick"] = "strike"
    c["EvadeDownSweep"] = "strike"
    c["DiveAttack"] = "strike"
    # attacks: the hit lands on the clip's hit event (filled in from the clip tables)
    for name in ("Punch1", "Punch2", "Kick1", "Uppercut", "SpinKick", "WebZipKick", "AirZipIn",
                 "SpecialSlam", "UltimateFinisher", "ZavozMegaBlast"):
        c[name] = "strike"
    c["AirZipHit"] = [(0.0, FLY_KICK), (0.6, TUCK), (1.0, FALL_A)]
    c["GadgetWebShoot"] = [(0.0, GUARD), (0.3, SHOOT_R), (0.375, GUARD), (0.45, mirror(SHOOT_R)),
                           (1.0, GUARD)]
    c["GadgetShockBlast"] = [(0.0, GUARD), (0.2, merge(GUARD, pose(Spine=(-10, 0, 0)))),
                             (0.35, SHOOT_BOTH), (1.0, GUARD)]
    c["GadgetDroneThrow"] = [(0.0, GUARD), (0.25, THROW_WIND), (0.4, merge(THROW_HIT, mirror(
        SHOOT_R), pose(Spine=(0, 0, 0)))), (1.0, GUARD)]
    c["SlingShotStart"] = [(0.0, STAND), (0.3, merge(STAND, SHOOT_R)), (0.5, SHOOT_BOTH),
                           (1.0, merge(SHOOT_BOTH, CROUCH, pose(Spine=(-20, 0, 0))))]
    c["SlingShotHold"] = [(0.0, merge(SHOOT_BOTH, CROUCH, pose(Spine=(-20, 0, 0)))),
                          (1.0, merge(SHOOT_BOTH, CROUCH, pose(Spine=(-25, 0, 0), hip=-0.01)))]
    c["SlingShotLaunch"] = [(0.0, merge(SHOOT_BOTH, CROUCH)), (1.0, SUPERMAN)]
    c["SlingShotFly"] = [(0.0, SUPERMAN), (0.5, merge(SUPERMAN, pose(Head=(-50, 0, 0)))),
                         (1.0, SUPERMAN)]
    c["ThrowSpin"] = "strike"
    c["ThrowPointWhirl"] = spin(merge(STAND, pose(RightUpperArm=(0, 0, 95))), "y", turns=2,
                                steps=8)
    return c


def strike_of(name, times):
    """Key poses of an attack whose hits land at times (normalized)."""
    if name in ("Punch1",):
        return strike_keys(PUNCH_R_WIND, PUNCH_R_HIT, GUARD_IN, times)
    if name == "Punch2":
        return strike_keys(PUNCH_L_WIND, PUNCH_L_HIT, GUARD_IN, times)
    if name in ("Kick1", "EvadeDownKick"):
        hit = KICK_HIT if name == "Kick1" else EVADE_KICK_HIT
        wind = KICK_WIND if name == "Kick1" else CROUCH
        return strike_keys(wind, hit, GUARD, times)
    if name == "Uppercut":
        return strike_keys(UPPER_WIND, UPPER_HIT, GUARD, times)
    if name == "SpinKick":
        return strike_keys(SPIN_WIND, [SPIN_HIT_A, SPIN_HIT_B], turned(GUARD, y=360), times,
                           end_pose=turned(GUARD, y=360))
    if name in ("WebZipKick", "AirZipIn"):
        keys = [(0.0, FALL_A), (0.1, merge(FALL_A, SHOOT_R)), (times[0] * 0.6, ZIP_HOLD),
                (times[0] - 0.1, merge(TUCK, pose(RightUpperLeg=(-100, 0, 4)))),
                (times[0], FLY_KICK), (min(0.97, times[0] + 0.15), TUCK), (1.0, GUARD)]
        return keys
    if name == "EvadeDownSweep":
        return [(0.0, GUARD), (times[0] * 0.5, CROUCH), (times[0], SWEEP_HIT),
                (times[0] + (1 - times[0]) * 0.4, CROUCH), (1.0, GUARD)]
    # a slam: both fists raised, elbows bent, then driven down straight-armed on the hit
    cocked = merge(REACH_UP, pose(LeftLowerArm=(-120, 0, 0), RightLowerArm=(-120, 0, 0)))
    if name == "DiveAttack":
        return [(0.0, TUCK), (0.2, SUPERMAN), (times[0] - 0.12, turned(cocked, x=50)),
                (times[0], SLAM_HIT), (0.8, CROUCH), (1.0, GUARD)]
    if name == "SpecialSlam":
        return [(0.0, GUARD), (times[0] * 0.4, CROUCH), (times[0] * 0.7, cocked),
                (times[0], SLAM_HIT), (0.75, CROUCH), (1.0, GUARD)]
    if name == "ThrowSpin":
        keys = [(0.0, GUARD)]
        for i in range(1, 4):
            keys.append((times[0] * i / 4, turned(THROW_WIND, y=120 * i)))
        keys.append((times[0], turned(THROW_HIT, y=360)))
        keys.append((1.0, turned(GUARD, y=360)))
        return keys
    # several strikes in a row (finishers and blasts): punches left and right in turn
    hits = [PUNCH_R_HIT if i % 2 == 0 else PUNCH_L_HIT for i in range(len(times))]
    return strike_keys(PUNCH_R_WIND, hits, GUARD_IN, times)


# The thug: a brawler who chases, swings a haymaker after his wind-up, reels and drops.
def thug_clips():
    c = {}
    slouch = merge(STAND, pose(Spine=(6, 0, 0), Head=(-4, 0, 0), LeftUpperArm=(0, 0, -12),
                               RightUpperArm=(0, 0, 12)))
    c["ThugIdle"] = [(0.0, slouch), (0.5, merge(slouch, pose(hip=-0.005, Chest=(4, 0, 0)))),
                     (1.0, slouch)]
    c["ThugRun"] = stride(38, 90, 14, 35)
    c["ThugGuard"] = [(0.0, GUARD), (0.5, GUARD_IN), (1.0, GUARD)]
    c["ThugStrike"] = "strike"
    c["ThugReel"] = [(0.0, GUARD), (0.25, STAGGER), (1.0, GUARD)]
    # side steps with the guard up, and a wary step back
    step = pose(LeftUpperLeg=(-10, 0, -14), RightUpperLeg=(0, 0, 6), LeftLowerLeg=(12, 0, 0))
    c["ThugStrafe"] = [(0.0, GUARD), (0.5, merge(GUARD, step)), (1.0, GUARD)]
    back = pose(LeftUpperLeg=(18, 0, 0), RightUpperLeg=(-12, 0, 0), RightLowerLeg=(20, 0, 0))
    c["ThugBackOff"] = [(0.0, GUARD_IN), (0.5, merge(GUARD_IN, back)),
                        (1.0, merge(GUARD_IN, mirror(back)))]
    # bound by the web: arms pinned to the sides, struggling
    pinned = merge(STAND, pose(LeftUpperArm=(0, 0, -2), RightUpperArm=(0, 0, 2),
                               LeftLowerArm=(0, 0, 0), RightLowerArm=(0, 0, 0)))
    c["ThugWebbed"] = [(0.0, pinned), (0.5, merge(pinned, pose(Spine=(0, 18, 6)))),
                       (1.0, pinned)]
    # jolted by the shock: arms flung out, shaking
    jolt = merge(STAND, pose(hip=-0.02, LeftUpperArm=(-20, 0, -75), RightUpperArm=(-20, 0, 75),
                             Head=(-20, 0, 0), Spine=(-10, 0, 0)))
    c["ThugShocked"] = [(0.0, jolt), (0.5, merge(jolt, pose(Head=(-5, 0, 8), Spine=(-4, 0, 4)))),
                        (1.0, jolt)]
    # knocked out: he reels, topples backwards and lies still until he is taken away
    c["ThugDeath"] = [(0.0, STAGGER), (0.25, turned(STAGGER, x=-45)), (0.45, LIE_FLAT),
                      (1.0, merge(LIE_FLAT, pose(Head=(10, 45, 0))))]
    c["ThugHeld"] = HELD
    return c


def thug_strike(times):
    haymaker_wind = merge(GUARD, pose(Spine=(-5, 50, 0), RightUpperArm=(20, 0, 70),
                                      RightLowerArm=(-70, 0, 0)))
    haymaker = merge(PUNCH_R_HIT, pose(Spine=(18, -45, 0)))
    return [(0.0, GUARD), (times[0] * 0.7, haymaker_wind), (times[0], haymaker),
            (times[0] + (1 - times[0]) * 0.5, GUARD_IN), (1.0, GUARD)]


# The armed mob: gunmen who raise a pistol one-handed or shoulder a rifle, hold the aim while
# the line is up, and kick back at each shot; they reel and drop like the thug.
MOB_AIM_PISTOL = merge(STAND, pose(Spine=(2, 10, 0), Head=(-4, -8, 0),
                                   RightUpperArm=(-88, 0, 4), RightLowerArm=(-4, 0, 0),
                                   LeftUpperArm=(0, 0, -10), LeftLowerArm=(-15, 0, 0)))
MOB_AIM_RIFLE = merge(STAND, pose(hip=-0.01, Spine=(4, 20, 0), Head=(-6, -18, 0),
                                  RightUpperArm=(-80, 0, 20), RightLowerArm=(-30, 0, 0),
                                  LeftUpperArm=(-75, 0, 35), LeftLowerArm=(-20, 0, 0),
                                  LeftUpperLeg=(-10, 0, -4), RightUpperLeg=(8, 0, 4)))


def recoil(aim, kick):
    """An aim with the gun arm thrown up by a shot."""
    return merge(aim, pose(Spine=(-kick * 0.3, 0, 0), RightUpperArm=(-88 - kick, 0, 4)))


def armed_mob_clips():
    c = {}
    slouch = merge(STAND, pose(Spine=(4, 0, 0), Head=(-3, 0, 0)))
    gun_low = merge(slouch, pose(RightUpperArm=(-25, 0, 10), RightLowerArm=(-45, 0, 0)))
    c["MobIdle"] = [(0.0, slouch), (0.5, merge(slouch, pose(hip=-0.005, Chest=(4, 0, 0)))),
                    (1.0, slouch)]
    c["MobRun"] = stride(38, 90, 14, 35)
    c["MobGunIdle"] = [(0.0, gun_low), (0.5, merge(gun_low, pose(Chest=(3, 0, 0)))),
                       (1.0, gun_low)]
    c["MobAimPistol"] = [(0.0, MOB_AIM_PISTOL), (0.5, merge(MOB_AIM_PISTOL, pose(Chest=(2, 0, 0)))),
                         (1.0, MOB_AIM_PISTOL)]
    c["MobAimRifle"] = [(0.0, MOB_AIM_RIFLE), (0.5, merge(MOB_AIM_RIFLE, pose(Chest=(2, 0, 0)))),
                        (1.0, MOB_AIM_RIFLE)]
    c["MobFirePistol"] = [(0.0, MOB_AIM_PISTOL), (0.1, recoil(MOB_AIM_PISTOL, 25)),
                          (0.4, MOB_AIM_PISTOL), (0.55, recoil(MOB_AIM_PISTOL, 20)),
                          (1.0, MOB_AIM_PISTOL)]
    c["MobFireRifle"] = [(0.0, MOB_AIM_RIFLE), (0.08, recoil(MOB_AIM_RIFLE, 10)),
                         (0.25, MOB_AIM_RIFLE), (0.33, recoil(MOB_AIM_RIFLE, 10)),
                         (0.5, MOB_AIM_RIFLE), (0.58, recoil(MOB_AIM_RIFLE, 10)),
                         (1.0, MOB_AIM_RIFLE)]
    c["MobHitSlight"] = [(0.0, slouch), (0.25, STAGGER), (1.0, slouch)]
    c["MobHitMedium"] = [(0.0, slouch), (0.2, STAGGER), (0.5, turned(STAGGER, x=-15)),
                         (1.0, slouch)]
    c["MobKnockDown"] = KNOCK
    c["MobWebbed"] = [(0.0, HELD_UP), (0.5, merge(HELD_UP, pose(Head=(-10, 15, 0)))),
                      (1.0, HELD_UP)]
    c["MobHeld"] = HELD
    c["MobShocked"] = [(0.0, STAGGER), (0.25, FLAIL_A), (0.5, STAGGER), (0.75, FLAIL_B),
                       (1.0, STAGGER)]
    # The brawlers: a jab-and-haymaker puncher and an overhead club, their blows landing on the
    # strike events of their clips (0.5 and 0.55).
    c["MobGuard"] = [(0.0, GUARD), (0.5, GUARD_IN), (1.0, GUARD)]
    c["MobPunch"] = [(0.0, GUARD), (0.3, PUNCH_R_WIND), (0.5, PUNCH_R_HIT), (0.7, GUARD_IN),
                     (1.0, GUARD)]
    club_up = merge(GUARD, pose(Spine=(-10, 15, 0), RightUpperArm=(-160, 0, 20),
                                RightLowerArm=(-70, 0, 0)))
    club_down = merge(GUARD, pose(hip=-0.04, Spine=(25, -10, 0), RightUpperArm=(-60, 0, 10),
                                  RightLowerArm=(-10, 0, 0)))
    c["MobClubSwing"] = [(0.0, GUARD), (0.35, club_up), (0.55, club_down), (0.8, GUARD_IN),
                         (1.0, GUARD)]
    side = [(t, merge(p, GUARD)) for t, p in stride(18, 30, 2, 0)]
    # Stepping aside or back with the guard up, still facing the target.
    c["MobStrafeLeft"] = side
    c["MobStrafeRight"] = [(t, mirror(p)) for t, p in side]
    c["MobStrafeBack"] = [(t, side[-i][1]) for i, (t, _) in enumerate(side)]
    block = merge(GUARD, pose(Head=(10, 0, 0), LeftUpperArm=(-70, 0, 10), LeftLowerArm=(-130, 0, 0),
                              RightUpperArm=(-70, 0, -10), RightLowerArm=(-130, 0, 0)))
    c["MobBlock"] = [(0.0, block), (0.5, merge(block, pose(hip=-0.01))), (1.0, block)]
    return c



# The bosses: the whip fighter cracks a long right-arm whip and hauls its catch in; the heavy boss
# thrusts, stamps spikes, hurls, roars, leaps and crushes; the slammer pounds the ground two-fisted
# and charges head down.
def boss_common(c, prefix, stance):
    c[prefix + "Idle"] = [(0.0, stance), (0.5, merge(stance, pose(hip=-0.006, Chest=(4, 0, 0)))),
                          (1.0, stance)]
    c[prefix + "Walk"] = WALK
    c[prefix + "Run"] = RUN
    c[prefix + "HitSlight"] = [(0.0, stance), (0.25, STAGGER), (1.0, stance)]
    c[prefix + "HitMedium"] = [(0.0, stance), (0.2, STAGGER), (0.5, turned(STAGGER, x=-15)),
                               (1.0, stance)]
    c[prefix + "KnockDown"] = KNOCK


WHIP_WIND = merge(GUARD, pose(Spine=(-5, 35, 0), RightUpperArm=(-150, 0, 40),
                              RightLowerArm=(-60, 0, 0)))
WHIP_CRACK = merge(GUARD, pose(hip=-0.03, Spine=(15, -30, 0), RightUpperArm=(-70, 0, 15),
                               RightLowerArm=(-5, 0, 0)))
HAUL = merge(GUARD, pose(hip=-0.05, Spine=(-15, 10, 0), LeftUpperArm=(-60, 0, -20),
                         RightUpperArm=(-50, 0, 20), LeftLowerArm=(-90, 0, 0),
                         RightLowerArm=(-90, 0, 0), LeftUpperLeg=(-25, 0, -5),
                         LeftLowerLeg=(30, 0, 0)))
BOTH_FISTS_UP = merge(REACH_UP, pose(LeftLowerArm=(-120, 0, 0), RightLowerArm=(-120, 0, 0)))
ROAR = merge(STAND, pose(Spine=(-15, 0, 0), Chest=(-10, 0, 0), Head=(-30, 0, 0),
                         LeftUpperArm=(-30, 0, -60), RightUpperArm=(-30, 0, 60),
                         LeftLowerArm=(-70, 0, 0), RightLowerArm=(-70, 0, 0)))
HEAD_DOWN = merge(RUN[0][1], pose(Spine=(40, 0, 0), Head=(-10, 0, 0), LeftUpperArm=(20, 0, -30),
                                  RightUpperArm=(20, 0, 30)))


def zedav_odi_clips():
    c = {}
    boss_common(c, "ZedavOdi", merge(GUARD, pose(RightUpperArm=(-20, 0, 30))))
    c["ZedavOdiWhip"] = "strike"
    c["ZedavOdiWhipCombo"] = "strike"
    c["ZedavOdiGrabCombo"] = [(0.0, GUARD), (0.2, WHIP_WIND), (0.3, WHIP_CRACK), (0.42, HAUL),
                              (0.5, PUNCH_R_HIT), (0.58, HAUL), (0.65, PUNCH_L_HIT), (0.72, HAUL),
                              (0.8, KICK_HIT), (1.0, GUARD)]
    return c


def zavoz_clips():
    c = {}
    stance = merge(GUARD, pose(hip=-0.02, Spine=(12, 0, 0)))
    boss_common(c, "Zavoz", stance)
    for name in ("ZavozThrust", "ZavozSpike", "ZavozRanged", "ZavozJump"):
        c[name] = "strike"
    c["ZavozRoar"] = [(0.0, stance), (0.15, ROAR), (0.85, merge(ROAR, pose(Head=(-35, 0, 0)))),
                      (1.0, stance)]
    c["ZavozGrabCombo"] = [(0.0, stance), (0.2, REACH_UP), (0.3, HAUL), (0.5, SLAM_HIT),
                           (0.56, HAUL), (0.62, SLAM_HIT), (0.68, HAUL), (0.74, SLAM_HIT),
                           (1.0, stance)]
    c["ZavozIntro"] = [(0.0, CROUCH), (0.3, merge(STAND, pose(Head=(-10, 40, 0)))), (0.6, ROAR),
                       (1.0, stance)]
    return c


def reva_voz_clips():
    c = {}
    stance = merge(GUARD, pose(hip=-0.03, Spine=(15, 0, 0), Head=(-10, 0, 0)))
    boss_common(c, "RevaVoz", stance)
    c["RevaVozSlamSmall"] = "strike"
    c["RevaVozSlamBig"] = "strike"
    c["RevaVozChargeStart"] = [(0.0, stance), (0.6, CROUCH), (1.0, HEAD_DOWN)]
    c["RevaVozChargeLoop"] = [(0.0, HEAD_DOWN), (0.5, merge(mirror(HEAD_DOWN), pose())),
                              (1.0, HEAD_DOWN)]
    c["RevaVozChargeEnd"] = [(0.0, HEAD_DOWN), (0.4, CROUCH), (1.0, stance)]
    return c


def boss_strike(name, times):
    """Key poses of a boss's strike whose hits land at times (normalized)."""
    if name.startswith("ZedavOdiWhip"):
        return strike_keys(WHIP_WIND, WHIP_CRACK, GUARD_IN, times)
    if name == "ZavozThrust":
        return strike_keys(PUNCH_R_WIND, PUNCH_R_HIT, GUARD, times)
    if name == "ZavozRanged":
        return strike_keys(THROW_WIND, THROW_HIT, GUARD, times)
    if name == "ZavozJump":
        return [(0.0, GUARD), (0.15, CROUCH), (0.3, TUCK), (0.55, BOTH_FISTS_UP),
                (times[0], SLAM_HIT), (0.85, CROUCH), (1.0, GUARD)]
    # the spike and the slams: both fists raised, then driven into the ground
    return [(0.0, GUARD), (times[0] * 0.4, CROUCH), (times[0] * 0.75, BOTH_FISTS_UP),
            (times[0], SLAM_HIT), (min(0.97, times[0] + 0.25), CROUCH), (1.0, GUARD)]


# --- output ------------------------------------------------------------------------------------

def rounded(v):
    return round(float(v), 2) + 0.0


def key_json(t, p):
    out = {"time": round(t, 4)}
    if abs(p.get("hip", 0.0)) > 1e-6:
        out["hip"] = round(p["hip"], 4)
    bones = {k: [rounded(a) for a in v] for k, v in sorted(p["bones"].items()) if any(v)}
    if bones:
        out["bones"] = bones
    return out


def root_curve(clip):
    """Root places for the clips that carry the body: the same whole move as the clip's steady
    velocity, shaped as the move reads (a lunge into the strike, a shove on the grab)."""
    name = clip["name"]
    total = [v * clip["length"] for v in clip.get("rootMotion", [0, 0, 0])]
    shapes = {"EvadeDownKick": [(0, 0), (0.2, 0.15), (0.35, 0.8), (0.6, 1), (1, 1)],
              "EvadeDownSweep": [(0, 0), (0.25, 0.2), (0.4, 0.85), (0.65, 1), (1, 1)],
              "ZedavOdiGrabVictim": [(0, 0), (0.2, 0.6), (0.6, 0.9), (1, 1)],
              "SlingShotStart": [(0, 0), (0.5, 0.3), (1, 1)]}
    return [(t, [s * v for v in total]) for t, s in shapes.get(name, [])]


def build(clip_tables, recipes, strike, table_name):
    poses = []
    for clip in clip_tables:
        name = clip["name"]
        keys = recipes.get(name)
        if keys is None:
            sys.exit(f"posegen: clip \"{name}\" has no key poses in {table_name}")
        if keys == "strike":
            times = [e["normalizedTime"] for e in clip.get("events", []) if
                     e["name"] in ("HitCheck", "StartHitCheck", "Throw", "Attack", "AttackAOE",
                                   "AttackMob", "AttackRanged", "Thrust", "Spike")]
            if not times:
                times = [0.6]  # a strike the brain times itself: its wind-up ends here
            keys = strike(name, times)
        curve = dict(root_curve(clip))
        out = []
        for t, p in sorted(keys, key=lambda k: k[0]):
            if out and t <= out[-1]["time"]:
                sys.exit(f"posegen: clip \"{name}\": key times must rise ({t})")
            k = key_json(t, p)
            out.append(k)
        if curve:
            times = sorted(set([k["time"] for k in out]) | set(curve))
            by_time = {k["time"]: k for k in out}
            merged = []
            ct = sorted(curve)
            for t in times:
                k = by_time.get(t)
                if k is None:  # a root place between two key poses: hold the nearer pose
                    prev = max((x for x in by_time if x <= t), default=min(by_time))
                    k = dict(by_time[prev], time=t)
                k = dict(k)
                # the root place at t, by the curve
                lo = max(x for x in ct if x <= t)
                hi = min((x for x in ct if x >= t), default=lo)
                f = 0 if hi == lo else (t - lo) / (hi - lo)
                k["root"] = [round(a + (b - a) * f, 4) for a, b in zip(curve[lo], curve[hi])]
                merged.append(k)
            out = merged
        poses.append({"clip": name, "keys": out})
    return poses


def write(path, name, poses):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("[\n{ \"type\": \"Eng.PoseTable\", \"name\": \"%s\", \"fields\": { \"poses\": [\n"
                % name)
        for i, p in enumerate(poses):
            f.write("  { \"clip\": %s, \"keys\": [\n" % json.dumps(p["clip"]))
            for j, k in enumerate(p["keys"]):
                f.write("    " + json.dumps(k, separators=(", ", ": ")) +
                        ("," if j + 1 < len(p["keys"]) else "") + "\n")
            f.write("  ] }" + ("," if i + 1 < len(poses) else "") + "\n")
        f.write("] } }\n]\n")


def load_clips(path):
    with open(path) as f:
        doc = json.load(f)
    out = []
    for entry in doc if isinstance(doc, list) else [doc]:
        if entry.get("type") == "Eng.ClipTable":
            out.extend(entry["fields"]["clips"])
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data-dir", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                       "data"))
    args = ap.parse_args()
    assets = os.path.join(args.data_dir, "assets")
    hero = []
    for f in ("spawn_clips.json", "ground_clips.json", "air_clips.json", "traversal_clips.json",
              "combat_clips.json", "reaction_clips.json", "skills_clips.json",
              "gadget_clips.json"):
        hero.extend(load_clips(os.path.join(assets, "player", f)))
    write(os.path.join(assets, "poses", "hero_poses.json"), "HeroPoses",
          build(hero, hero_clips(), strike_of, "the hero's recipes"))
    thug = load_clips(os.path.join(assets, "enemies", "thug_clips.json"))
    write(os.path.join(assets, "poses", "thug_poses.json"), "ThugPoses",
          build(thug, thug_clips(), lambda n, t: thug_strike(t), "the thug's recipes"))
    armed = load_clips(os.path.join(assets, "enemies", "armed_mob_clips.json"))
    write(os.path.join(assets, "poses", "armed_mob_poses.json"), "ArmedMobPoses",
          build(armed, armed_mob_clips(), lambda n, t: thug_strike(t), "the armed mob's recipes"))
    for stem, table, recipes in (("zedav_odi", "ZedavOdi", zedav_odi_clips),
                                 ("zavoz", "Zavoz", zavoz_clips),
                                 ("reva_voz", "RevaVoz", reva_voz_clips)):
        clips = load_clips(os.path.join(assets, "enemies", stem + "_clips.json"))
        write(os.path.join(assets, "poses", stem + "_poses.json"), table + "Poses",
              build(clips, recipes(), boss_strike, "the %s recipes" % table))


if __name__ == "__main__":
    main()
