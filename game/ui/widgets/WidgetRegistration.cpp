/*
 * Binds the widget classes and three engine tweens to the names templates use for them, with the
 * fields, properties and methods a template may reach. It then connects two engine extension
 * points: the tween creation hook, which reads the trigger settings and adds helper components,
 * and the loader for sprites with borders. A trigger named in a template passes through the enum
 * table and NamedTrigger into the tween's integer field, where TriggerOf reads it back.
 */
#include "game/ui/widgets/WidgetRegistration.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Tweener.h"
#include "engine/assets/Assets.h"
#include "engine/platform/RegularFile.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ui/widgets/AutoDisable.h"
#include "game/ui/widgets/ButtonPress.h"
#include "game/ui/widgets/ChangeFont.h"
#include "game/ui/widgets/FlowLight.h"
#include "game/ui/widgets/GolderShan.h"
#include "game/ui/widgets/LanguageText.h"
#include "game/ui/widgets/OrderInView.h"
#include "game/ui/widgets/PageView.h"
#include "game/ui/widgets/SequenceFrame.h"
#include "game/ui/widgets/SliderControl.h"
#include "game/ui/widgets/TweenDelay.h"
#include "game/ui/widgets/TweenLoop.h"
#include "game/ui/widgets/TweenOpen.h"
#include "game/ui/widgets/TweenTriggers.h"
#include "game/ui/widgets/UGUICenterOnChild.h"

namespace {

// A shape sprite with nine-slice borders: the shape file's fields plus
// "border": [left, bottom, right, top] in pixels (or one number for all four).
std::shared_ptr<engine::Asset> LoadSliceSprite(const std::filesystem::path& file, const std::string&) {
  // The file is used twice: the decoder builds the picture from the shape fields, then the JSON is
  // parsed again here for the border alone. A shape that cannot be decoded throws with the
  // decoder's reason.
  std::string why;
  auto sprite = engine::DecodeShapeSprite(file.string(), why);
  if (!sprite) throw engine::AssetError(why);
  std::string text;
  engine::ReadRegularFile(file, text, why);  // read once already: a failure leaves no border
  // Parsing without exceptions turns broken JSON into a discarded value. That is not an object, so
  // border becomes null and the sprite keeps the default Border.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  const auto border = j.is_object() ? j.value("border", nlohmann::json()) : nlohmann::json();
  engine::Sprite::Border b;
  if (border.is_number()) {
    b.left = b.bottom = b.right = b.top = border.get<float>();
  } else if (border.is_array() && border.size() == 4 && border[0].is_number() && border[1].is_number() &&
             border[2].is_number() && border[3].is_number()) {
    // The four type checks come first because get<float> throws the JSON library's own error on a
    // string, not an AssetError.
    b = {border[0].get<float>(), border[1].get<float>(), border[2].get<float>(), border[3].get<float>()};
  } else if (!border.is_null()) {
    // A border of the wrong shape, such as [4, 8] or "4", stops the load; a missing or null one is
    // accepted.
    throw engine::AssetError("\"border\" must be a number or [left, bottom, right, top]");
  }
  sprite->SetBorder(b);
  return sprite;
}

template <class T>
void NamedTrigger(engine::TypeBuilder<T> type) {
  // The engine's tween stores the trigger as an int32_t, so the property casts both ways: _onClick
  // is written as 3 and read back as _onClick. The enum's numbers must therefore stay in step with
  // the values the field holds.
  type.template Property<TweentriggerType>(
      "tweenTrigger", [](const T& t) { return TriggerOf(t); },
      [](T& t, TweentriggerType v) { t.tweenTrigger = static_cast<int32_t>(v); });
}

}  // namespace

void RegisterWidgetComponents(engine::ComponentRegistry& r) {
  // interactable goes through its accessors, so a template's value reaches SetInteractable and not
  // just the _interactable field.
  r.Add<PageView>("PageView")
      .Property<bool>("interactable", [](const PageView& p) { return p.interactable(); },
                      [](PageView& p, bool v) { p.SetInteractable(v); })
      .Field("smooting", &PageView::smooting)
      .Field("limit", &PageView::limit)
      .Field("autoPlay", &PageView::autoPlay)
      .Field("autoPlaySeconds", &PageView::autoPlaySeconds)
      .Method("MoveLeft", &PageView::MoveLeft)
      .Method("MoveRight", &PageView::MoveRight)
      .Method("ChangePage", &PageView::ChangePage);
  r.Add<UGUICenterOnChild>("UGUICenterOnChild")
      .Field("scrollSpeed", &UGUICenterOnChild::scrollSpeed)
      .Field("UIGrid", &UGUICenterOnChild::UIGrid)
      .Field("isAutoInit", &UGUICenterOnChild::isAutoInit)
      .Method("Init", &UGUICenterOnChild::Init)
      .Method("ToLeft", &UGUICenterOnChild::ToLeft)
      .Method("ToRight", &UGUICenterOnChild::ToRight)
      .Method("SetCurrentPageIndex", &UGUICenterOnChild::SetCurrentPageIndex);
  r.Add<SliderControl>("SliderControl")
      .Field("m_Scrollbar", &SliderControl::m_Scrollbar)
      .Field("m_ScrollRect", &SliderControl::m_ScrollRect)
      .Method("OnButtonClick", &SliderControl::OnButtonClick);
  // ButtonState is a plain struct, not a component; it is described here as the value of
  // ButtonPress's buttonState.
  r.Struct<ButtonState>("ButtonState")
      .Field("offPos", &ButtonState::offPos)
      .Field("Normal", &ButtonState::Normal)
      .Field("Press", &ButtonState::Press);
  r.Add<ButtonPress>("ButtonPress").Field("buttonState", &ButtonPress::buttonState);
  r.Add<FlowLight>("FlowLight").Field("speed", &FlowLight::speed).Field("delay", &FlowLight::delay);
  // IsGolden is both getter and setter, so the lambdas choose between them by the arguments.
  r.Add<GolderShan>("GolderShan")
      .Field("shanValueSpeed", &GolderShan::shanValueSpeed)
      .Field("shanValueMin", &GolderShan::shanValueMin)
      .Field("shanValueMax", &GolderShan::shanValueMax)
      .Property<bool>("isGolden", [](const GolderShan& g) { return g.IsGolden(); },
                      [](GolderShan& g, bool v) { g.IsGolden(v); });
  // These fields live in the OrderInView base, which is not registered itself, so both subclasses
  // list them. A field added to the base must be added to both lists.
  r.Add<CanvasOrderInView>("CanvasOrderInView")
      .Field("canvas", &OrderInView::canvas)
      .Field("orderInView", &OrderInView::orderInView)
      .Field("IsSetOrder", &OrderInView::IsSetOrder);
  r.Add<EffectOrderInView>("EffectOrderInView")
      .Field("canvas", &OrderInView::canvas)
      .Field("orderInView", &OrderInView::orderInView)
      .Field("IsSetOrder", &OrderInView::IsSetOrder);
  // Has no template fields: its tween comes from InitTween, and until then Replay returns at once.
  r.Add<TweenOpen>("TweenOpen");
  r.Add<TweenLoop>("TweenLoop");
  // currDelay is not offered to templates; it is the delay RecoveryDelay puts back.
  r.Add<TweenDelay>("TweenDelay")
      .Field("myTween", &TweenDelay::myTween)
      .Field("changeDelay", &TweenDelay::changeDelay)
      .Method("ChangeDelay", &TweenDelay::ChangeDelay)
      .Method("RecoveryDelay", &TweenDelay::RecoveryDelay);
  r.Add<TweenClick>("TweenClick");
  r.Add<AutoDisable>("AutoDisable").Field("time", &AutoDisable::time);
  r.Add<ChangeFont>("ChangeFont");
  r.Add<LanguageText>("LanguageText").Field("languageId", &LanguageText::languageId);
  // animLength and animTimeInterval are left out because Start computes them from SpriteArray and
  // animSpeed.
  r.Add<SequenceFrame>("SequenceFrame")
      .Field("animSpeed", &SequenceFrame::animSpeed)
      .Field("SpriteArray", &SequenceFrame::SpriteArray)
      .Field("PlayInterval", &SequenceFrame::PlayInterval);

  // A tween's trigger by its names, in the engine's field of that name.
  r.Enum<TweentriggerType>("TweentriggerType", {{"NON", TweentriggerType::NON},
                                                {"_selected", TweentriggerType::_selected},
                                                {"_unSelect", TweentriggerType::_unSelect},
                                                {"_onClick", TweentriggerType::_onClick},
                                                {"_onOpen", TweentriggerType::_onOpen},
                                                {"_onRefresh", TweentriggerType::_onRefresh}});
  NamedTrigger(r.Add<engine::TweenScale>("TweenScale"));
  NamedTrigger(r.Add<engine::TweenColor>("TweenColor"));
  NamedTrigger(r.Add<engine::TweenAlpha>("TweenAlpha"));
  engine::Tweener::SetCreationHook(AttachTweenTriggers);
  engine::Assets::RegisterLoader(".slice.json", LoadSliceSprite);
}
