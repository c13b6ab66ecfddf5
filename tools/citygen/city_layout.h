#pragma once
// The fixed measures of the generated city. The seed moves streets, buildings and everything on
// them; these stay.
namespace citygen {

inline constexpr float kHalfSize = 300;  // the city spans [-300, 300] on x and z
inline constexpr float kShoreZ = -260;   // land north of this line, the bay south of it
inline constexpr float kRoadWidth = 12;
inline constexpr float kSidewalkWidth = 4;
inline constexpr float kAlleyWidth = 4;    // between two buildings of one block
inline constexpr float kGroundDepth = 10;  // the land slab reaches down to y = -10
inline constexpr float kWaterTop = -1;     // the bay's surface, a step below the quay
inline constexpr float kBayFloor = -8;

inline constexpr int kMinHeight = 10;
inline constexpr int kMaxHeight = 120;
// Enough towers above the highest swing threshold that every height rule can be tried.
inline constexpr int kTowerCount = 6;
inline constexpr int kTowerMinHeight = 101;

inline constexpr float kPostHeight = 9;  // zip posts on street corners
// Zip points placed for a mission site lie this far from it: the player is spawned on one, and
// the spawner skips any nearer than 30 m.
inline constexpr float kSiteZipMin = 35;
inline constexpr float kSiteZipMax = 100;
inline constexpr int kRoofZipPointsPerSite = 3;

}  // namespace citygen
