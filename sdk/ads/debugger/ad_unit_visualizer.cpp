/*
 * Mirrors one ad unit in a row of texts and turns taps into load or show calls on it. SetAdUnit
 * stores the unit and writes its fixed labels once; Update then polls the state and eCPM, so the
 * row needs no callbacks from the unit. Without a unit, updates and taps do nothing.
 */
#include "sdk/ads/debugger/ad_unit_visualizer.h"

#include <cstdio>

SF_REGISTER(quarlo::advertisement::max::AdUnitVisualizer,
            "Quarlo.Advertisement.Max.AdUnitVisualizer", SF_BASES(eng::Component));

namespace quarlo::advertisement::max {
namespace {

bool SameColor(const eng::Color& a, const eng::Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // Compares the squared distance over four channels, so colours less than about 0.00001 apart
  // count as equal. White to cyan differs by 1 in red, giving 1, and the text is recoloured.
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

eng::Color AdUnitVisualizer::StateColor(EAdUnitState state) {
  switch (state) {
    case EAdUnitState::Loading:
      return {1, 0.92157f, 0.015686f, 1};
    case EAdUnitState::Loaded:
      return {0, 1, 0, 1};
    case EAdUnitState::LoadFailed:
      return {1, 0, 0, 1};
    case EAdUnitState::Displayed:
      return {0, 1, 1, 1};
    default:
      // None, Showing, DisplayFailed and Hidden share white.
      return {1, 1, 1, 1};
  }
}

std::string AdUnitVisualizer::RevenueText(double ecpm) {
  // Only an exact 0 gives empty text; 0.004 is rounded and shows as "$0.00".
  if (ecpm == 0) return "";
  char text[48];
  std::snprintf(text, sizeof text, "$%.2f", ecpm);
  return text;
}

void AdUnitVisualizer::SetAdUnit(std::shared_ptr<AdUnit> adUnit) {
  _adUnit = std::move(adUnit);
  if (!_adUnit) return;
  if (eng::Text* id = txtId.Get()) id->SetText(_adUnit->Identifier + "\n" + _adUnit->AdId);
}

void AdUnitVisualizer::Update() {
  if (!_adUnit) return;
  _textColor = StateColor(_adUnit->State);
  if (eng::Text* state = txtState.Get()) {
    state->SetText(EAdUnitStateName(_adUnit->State));
    if (!SameColor(state->color(), _textColor)) state->SetColor(_textColor);
  }
  if (eng::Text* revenue = txtRevenue.Get()) revenue->SetText(RevenueText(_adUnit->Ecpm));
}

void AdUnitVisualizer::OnPointerClick(const eng::PointerEventData&) {
  if (!_adUnit) return;
  switch (_adUnit->State) {
    case EAdUnitState::None:
    case EAdUnitState::LoadFailed:
      // No callbacks are passed, as Update picks up the outcome from the unit's State.
      _adUnit->Load(nullptr, nullptr);
      break;
    case EAdUnitState::Loaded:
      _adUnit->Show();
      break;
    default:
      break;  // busy: loading, showing or on screen
  }
}

}  // namespace quarlo::advertisement::max
