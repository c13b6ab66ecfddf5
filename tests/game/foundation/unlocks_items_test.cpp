/*
 * Drives unlocking, equipping and item use through the player's save data, and checks the balances
 * and lists in memory against the keys written to Prefs. The unlock tests call the save data
 * directly, while the item tests call UseItem on an asset and look at what reached the save data
 * or the player. BuildScene must run before user, hub or player is used; the last test leaves it
 * out and expects every item to be refused. A small ad service takes part in the bundle test, to
 * show whether the banner is up.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/data/assets.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/assets/skitter_skin.h"
#include "game/foundation/items/bundle_item.h"
#include "game/foundation/items/currency_items.h"
#include "game/foundation/items/health_item.h"
#include "game/foundation/items/unlock_items.h"
#include "game/liveops/iaa_controller.h"
#include "sdk/core/ads/i_ad_service.h"
#include "sdk/core/services/service_locator.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace game::test {
namespace {

using eng::Prefs;

class UnlocksTest : public FoundationFixture {};

TEST_F(UnlocksTest, PaidGadgetUnlockNeedsTheFullPrice) {
  BuildScene();
  Gadget& drone = Asset<Gadget>("DroneGadget");  // costs 500
  // One short of the price: the unlock fails and must leave the cash untouched.
  user->AddCash(499);
  EXPECT_FALSE(user->UnlockGadget(drone));
  EXPECT_EQ(user->cash(), 499);
  user->AddCash(1);
  EXPECT_TRUE(user->UnlockGadget(drone));
  EXPECT_EQ(user->cash(), 0);
  EXPECT_EQ(Prefs::GetInt(world(), "DroneGadget", 0), 1);
  // With the key gone but the gadget still owned in memory, a free unlock returns false and does
  // not bring the key back. Ownership is judged by the save data's own record and not by the key.
  Prefs::DeleteKey(world(), "DroneGadget");
  EXPECT_FALSE(user->UnlockGadget(drone, true));
  EXPECT_FALSE(Prefs::HasKey(world(), "DroneGadget"));  // an owned gadget is not written again
}

TEST_F(UnlocksTest, EquipMovesTheSlotKeys) {
  BuildScene();
  Skill& slam = Asset<Skill>("SlamSkill");
  EXPECT_FALSE(user->EquipSkill(slam, 0));  // not owned
  // Equipping needs an owned skill, so the rest of the test would mean nothing if this failed.
  ASSERT_TRUE(user->UnlockSkill(slam, true));
  EXPECT_TRUE(user->EquipSkill(slam, 3));
  EXPECT_TRUE(user->EquipSkill(slam, 3));  // same slot: out and straight back
  EXPECT_EQ(Prefs::GetInt(world(), "SlamSkill_equiped", -1), 3);
  EXPECT_FALSE(user->EquipSkill(slam, 6));  // no such slot

  Gadget& drone = Asset<Gadget>("DroneGadget");
  Gadget& blast = Asset<Gadget>("BlastGadget");
  user->UnlockGadget(drone, true);
  user->UnlockGadget(blast, true);
  EXPECT_TRUE(user->EquipGadget(drone, 1));
  EXPECT_TRUE(user->EquipGadget(blast, 1));
  // The fallback of 0 matters: reading -1 proves that it was stored when the second gadget pushed
  // the first out of slot 1, and that the key is not just missing.
  EXPECT_EQ(Prefs::GetInt(world(), "DroneGadget_equiped", 0), -1);
  EXPECT_EQ(Prefs::GetInt(world(), "BlastGadget_equiped", -1), 1);
  EXPECT_EQ(user->equipedGadget[1], &blast);
}

// A repeated blueprint is still reported as granted and raises the event again, but the list keeps
// one entry. Listeners therefore have to cope with hearing about the same gadget twice.
TEST_F(UnlocksTest, BlueprintTwiceKeepsOneEntryAndRaisesTwice) {
  BuildScene();
  int raised = 0;
  hub->onPlayerUnlockGadget += [&](const Gadget&) { ++raised; };
  Gadget& drone = Asset<Gadget>("DroneGadget");
  EXPECT_TRUE(user->AddGadgetBluePrint(drone));
  EXPECT_TRUE(user->AddGadgetBluePrint(drone));
  EXPECT_EQ(user->gadgetBlueprint.size(), 1u);
  EXPECT_EQ(raised, 2);
  EXPECT_TRUE(drone.HasBlueprint());
  EXPECT_EQ(Prefs::GetInt(world(), "DroneGadget_isNew", 0), 1);
}

TEST_F(UnlocksTest, PaidSkillUnlockNeedsItsPrerequisites) {
  BuildScene();
  Skill& skate = Asset<Skill>("SkateSkill");
  EXPECT_FALSE(user->UnlockSkill(skate));
  // The free unlock skips the conditions and supplies the prerequisite, after which the paid
  // unlock of the other skill goes through. A skill already owned is refused even when free.
  user->UnlockSkill(Asset<Skill>("SlamSkill"), true);
  EXPECT_TRUE(user->UnlockSkill(skate));
  EXPECT_FALSE(user->UnlockSkill(skate, true));
}

TEST_F(UnlocksTest, SkinUnlockByCardsAndFree) {
  BuildScene();
  eng::GameObject& model = CreateObject("Model");
  SkitterSkin& worn = model.AddComponent<SkitterSkin>();
  Skin& stealth = Asset<Skin>("StealthSkin");
  // UnlockSkin takes the worn model's component and reaches the asset through skinData, so this
  // has to be set first.
  worn.skinData = &stealth;
  stealth.AddCard(world(), 9);
  EXPECT_FALSE(user->UnlockSkin(worn));
  stealth.AddCard(world(), 1);
  EXPECT_TRUE(user->UnlockSkin(worn));
  EXPECT_TRUE(stealth.IsUnlocked());
  // The paid unlock spends the 10 cards. The fallback of -1 shows that the 0 was really written.
  EXPECT_EQ(Prefs::GetInt(world(), "Stealth_Card", -1), 0);
  EXPECT_FALSE(user->UnlockSkin(worn));  // already unlocked
  // Unlike a gadget or a skill, a skin that is already unlocked accepts a free unlock and returns
  // true.
  EXPECT_TRUE(user->UnlockSkin(worn, true));
}

TEST_F(UnlocksTest, SelectedHeroIsStored) {
  BuildScene();
  user->SetSelectedHero(1);
  EXPECT_EQ(user->GetSelectedHeroIndex(), 1);
  EXPECT_EQ(Prefs::GetInt(world(), "SelectedHero", 0), 1);
}

class ItemsTest : public FoundationFixture {};

TEST_F(ItemsTest, EachKindGrantsThroughTheSaveData) {
  BuildScene();
  EXPECT_TRUE(Asset<CashItem>("Cash100").UseItem(world()));
  EXPECT_EQ(user->cash(), 100);
  EXPECT_FALSE(Asset<CashItem>("CashBad").UseItem(world()));
  // The boost multiplies what the item grants: 10 * 1.5 = 15 experience points.
  user->BoostEXP(1.5f, 60);
  EXPECT_TRUE(Asset<ExpItem>("Exp10").UseItem(world()));
  EXPECT_EQ(user->exp(), 15);
  EXPECT_TRUE(Asset<TechPartItem>("Tech7").UseItem(world()));
  EXPECT_EQ(user->techPart(), 7);
  EXPECT_TRUE(Asset<GadgetItem>("DroneBlueprint").UseItem(world()));
  EXPECT_EQ(user->gadgetBlueprint.size(), 1u);
  // A blueprint counts as one item, while a cash item reports its amount as the count.
  EXPECT_EQ(Asset<GadgetItem>("DroneBlueprint").GetItemCount(), 1);
  EXPECT_EQ(Asset<CashItem>("Cash100").GetItemCount(), 100);
}

TEST_F(ItemsTest, RefusedSkillDoesNotCutTheListShort) {
  BuildScene();
  user->UnlockSkill(Asset<Skill>("SlamSkill"), true);
  // The two items that will be refused stand before the cash, so a loop that stopped at the first
  // refusal would show up as missing cash.
  std::vector<ItemBase*> list = {&Asset<ItemBase>("SlamItem"), &Asset<ItemBase>("Heal30"),
                                 &Asset<ItemBase>("Cash100")};
  std::vector<bool> results;
  for (ItemBase* item : list) results.push_back(item->UseItem(world()));
  // Owned skill refused; no player alive to heal; the cash still arrives.
  EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(user->cash(), 100);
}

TEST_F(ItemsTest, HealthHealsOnlyTheLivePlayer) {
  BuildScene();
  // This flag is what separates the refusal in the list above from a heal: the same item now
  // succeeds and passes its 30 points on.
  player->spawned = true;
  EXPECT_TRUE(Asset<HealthItem>("Heal30").UseItem(world()));
  EXPECT_EQ(player->healed, 30);
}

// Cards held before the item is used, then the cards and tech parts expected after it.
struct CardCase {
  int startCards;
  int cards;
  int techParts;
};

class SkinCardsTest : public FoundationFixture, public ::testing::WithParamInterface<CardCase> {};

TEST_P(SkinCardsTest, SurplusCardsTurnIntoTechParts) {
  BuildScene();
  Skin& stealth = Asset<Skin>("StealthSkin");  // 10 cards; the item gives 5 at 4 parts each
  stealth.AddCard(world(), GetParam().startCards);
  SkinItem& item = Asset<SkinItem>("StealthCards");
  EXPECT_EQ(item.rarity, 3);
  // From 8 cards, 8 + 5 = 13 is 3 over the limit of 10, and 3 * 4 = 12 tech parts. From 2 the
  // total is 7, and from 5 it is exactly 10, so neither has a surplus to turn into parts.
  EXPECT_TRUE(item.UseItem(world()));
  EXPECT_EQ(stealth.currentCard(), GetParam().cards);
  EXPECT_EQ(user->techPart(), GetParam().techParts);
}

INSTANTIATE_TEST_SUITE_P(Cards, SkinCardsTest,
                         ::testing::Values(CardCase{8, 10, 12}, CardCase{2, 7, 0},
                                           CardCase{5, 10, 0}));

// The ad service as far as the banner goes: it shows what it was last asked.
class BannerService final : public eng::Object, public quarlo::IAdService {
  SF_TYPE(BannerService)
 public:
  void Init() override {}
  bool IsInterstitialReady() override { return false; }
  bool ShowInterstitial(const std::string&, std::function<void()> onClose) override {
    // The close callback runs at once although nothing is shown, so a caller that waits for the ad
    // to close can go on.
    if (onClose) onClose();
    return false;
  }
  bool IsRewardedVideoReady() override { return false; }
  void ShowRewardedVideo(const std::string&, std::function<void()>) override {}
  bool IsBannerShowing() override { return showing; }
  void ShowBanner() override { showing = true; }
  void HideBanner() override { showing = false; }
  void DestroyBanner() override { showing = false; }
  // Public so that a test can also set it by hand, as if a banner had come up by some other way.
  bool showing = false;
};

TEST_F(ItemsTest, BundleEndsAdsForGood) {
  BannerService banner;
  quarlo::IAdService::Register(world(), &banner);
  // The ad service and the controller must exist before BuildScene, because the save data asks for
  // the banner as it starts.
  CreateObject("Ads").AddComponent<IAAController>();
  BuildScene();
  EXPECT_TRUE(banner.showing);  // the save data's start-up request
  EXPECT_TRUE(Asset<BundleItem>("StarterPack").UseItem(world()));
  EXPECT_FALSE(banner.showing);
  EXPECT_EQ(user->cash(), 1200);
  EXPECT_EQ(user->techPart(), 15);
  EXPECT_EQ(Prefs::GetInt(world(), "NoAdsPurchased", 0), 1);
  // Put up again by hand, so that only the restarted save data, reading the stored purchase, can
  // take it down.
  banner.showing = true;
  Restart();
  EXPECT_TRUE(user->noAds);
  EXPECT_FALSE(banner.showing);
}

// No scene is built, so there is no save data to grant to. UseItem must then return false instead
// of failing, for the bundle as well as for single items.
TEST_F(ItemsTest, WithoutSaveDataNothingIsGranted) {
  EXPECT_FALSE(Asset<CashItem>("Cash100").UseItem(world()));
  EXPECT_FALSE(Asset<HealthItem>("Heal30").UseItem(world()));
  EXPECT_FALSE(Asset<BundleItem>("StarterPack").UseItem(world()));
}

}  // namespace
}  // namespace game::test

// The service is no component and has no registered base; it is the interface entry that ties the
// type to IAdService.
SF_REGISTER(game::test::BannerService, "Test.BannerService", SF_BASES(),
            SF_INTERFACES(quarlo::IAdService));
