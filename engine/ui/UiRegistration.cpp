/*
 * Describes the UI components to the component registry, so that templates can create them and set
 * their values by name. Values reach a component in two ways: Property calls a getter and setter,
 * for classes that must react to a change, while Field points straight at a member and runs no
 * code of the class. The enums and structs are registered ahead of the components that use them,
 * and two helper templates hold the entries that several components share.
 */
#include "engine/ui/UiRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {

// Adds what the drawable components have in common. It takes the builder by reference, so the
// caller can go on adding its own properties to the same one; T must offer GetColor, SetColor and
// raycastTarget.
template <class T>
void GraphicFields(TypeBuilder<T>& b) {
  // The word template is required because the type of b depends on T; without it the compiler
  // would read the < as a comparison. Colour goes through its setter, not straight to a member.
  b.template Property<Color>("color", [](const T& g) { return g.GetColor(); }, [](T& g, Color c) { g.SetColor(c); });
  // UiImage and RawImage inherit this member, so &T::raycastTarget is a pointer into their base
  // class and Field has to accept that.
  b.Field("raycastTarget", &T::raycastTarget);
}

// Takes the builder by value so that the result of r.Add can be passed in directly; the non-const
// reference used by GraphicFields would not bind to a temporary.
template <class T>
void LayoutGroupFields(TypeBuilder<T> b) {
  // These are plain members, so writing one through the registry runs no setter of the group that
  // could ask for a new layout.
  b.Field("padding", &T::padding)
      .Field("spacing", &T::spacing)
      .Field("childAlignment", &T::childAlignment)
      .Field("childControlWidth", &T::childControlWidth)
      .Field("childControlHeight", &T::childControlHeight)
      .Field("childForceExpandWidth", &T::childForceExpandWidth)
      .Field("childForceExpandHeight", &T::childForceExpandHeight);
}

}  // namespace

// The quoted names are the contract with the templates: a C++ member can be renamed freely, but
// changing its string breaks each template that uses it. When adding an entry, choose Property if
// the class caches anything derived from the value, and put a new enum or struct above its first
// user.
void RegisterUiComponents(ComponentRegistry& r) {
  // Label has a font property further down, so the loader for fonts is registered along with the
  // UI types.
  Font::RegisterLoader();

  // Names are paired with enumerators explicitly, so the order of this list is free. The order
  // inside the enum is not: AnchorX and AnchorY calculate with it. MiddleRight is 5, and 5 % 3 = 2
  // gives x = 1 while 5 / 3 = 1 gives y = 0.5.
  r.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                    {"UpperCenter", TextAnchor::UpperCenter},
                                    {"UpperRight", TextAnchor::UpperRight},
                                    {"MiddleLeft", TextAnchor::MiddleLeft},
                                    {"MiddleCenter", TextAnchor::MiddleCenter},
                                    {"MiddleRight", TextAnchor::MiddleRight},
                                    {"LowerLeft", TextAnchor::LowerLeft},
                                    {"LowerCenter", TextAnchor::LowerCenter},
                                    {"LowerRight", TextAnchor::LowerRight}});
  // This is the Rect of texture coordinates, used by RawImage's uvRect with its origin at the top
  // left, and not UiRect, whose y grows upwards.
  r.Struct<Rect>("Rect").Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
  r.Struct<RectOffset>("RectOffset")
      .Field("left", &RectOffset::left)
      .Field("right", &RectOffset::right)
      .Field("top", &RectOffset::top)
      .Field("bottom", &RectOffset::bottom);

  // UiImage keeps its quads until the transform's version() changes, so these values go through
  // the setters and not directly into members. Each one is set by a separate call, so a setter may
  // see a half-updated pair, such as a new anchorMin beside the old anchorMax.
  r.Add<RectTransform>("RectTransform")
      .Property<Vec2>("anchorMin", [](const RectTransform& t) { return t.anchorMin(); },
                      [](RectTransform& t, Vec2 v) { t.SetAnchorMin(v); })
      .Property<Vec2>("anchorMax", [](const RectTransform& t) { return t.anchorMax(); },
                      [](RectTransform& t, Vec2 v) { t.SetAnchorMax(v); })
      .Property<Vec2>("pivot", [](const RectTransform& t) { return t.pivot(); },
                      [](RectTransform& t, Vec2 v) { t.SetPivot(v); })
      .Property<Vec2>("sizeDelta", [](const RectTransform& t) { return t.sizeDelta(); },
                      [](RectTransform& t, Vec2 v) { t.SetSizeDelta(v); })
      .Property<Vec2>("anchoredPosition", [](const RectTransform& t) { return t.anchoredPosition(); },
                      [](RectTransform& t, Vec2 v) { t.SetAnchoredPosition(v); });

  // Both values have setters, so the canvas gets the chance to react when its sorting changes at
  // run time.
  r.Add<Canvas>("Canvas")
      .Property<int>("sortingOrder", [](const Canvas& c) { return c.sortingOrder(); },
                     [](Canvas& c, int v) { c.SetSortingOrder(v); })
      .Property<bool>("overrideSorting", [](const Canvas& c) { return c.overrideSorting(); },
                      [](Canvas& c, bool v) { c.SetOverrideSorting(v); });
  // Registry names carry no class scope, so some nested enums get a longer name here than in C++:
  // ScaleMode becomes CanvasScaleMode, just as Type becomes ImageType and Transition becomes
  // ButtonTransition.
  r.Enum<CanvasScaler::ScaleMode>("CanvasScaleMode", {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                                                      {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}});
  r.Enum<CanvasScaler::ScreenMatchMode>("ScreenMatchMode",
                                        {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
                                         {"Expand", CanvasScaler::ScreenMatchMode::Expand},
                                         {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}});
  // matchWidthOrHeight the field and MatchWidthOrHeight the mode differ only in their first
  // letter; the mode is a value of screenMatchMode.
  r.Add<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor);
  // Plain members: changing alpha or a flag calls nothing in the group, so code that depends on
  // them has to read the current values.
  r.Add<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  // This and SafeArea have nothing to set. They are registered so that a template can name them.
  r.Add<RectMask2D>("RectMask2D");
  r.Add<SafeArea>("SafeArea");
  r.Add<EventSystem>("EventSystem").Field("dragThreshold", &EventSystem::dragThreshold);

  r.Enum<UiImage::Type>("ImageType", {{"Simple", UiImage::Type::Simple},
                                      {"Sliced", UiImage::Type::Sliced},
                                      {"Filled", UiImage::Type::Filled}});
  // Only the method is an enum in templates. The origin stays a plain int, because its meaning
  // depends on the method: 1 is right for Horizontal and Radial360 but top for Vertical.
  r.Enum<UiImage::FillMethod>("FillMethod", {{"Horizontal", UiImage::FillMethod::Horizontal},
                                             {"Vertical", UiImage::FillMethod::Vertical},
                                             {"Radial360", UiImage::FillMethod::Radial360}});
  {
    // Templates say "Image" although the class is UiImage. The builder is kept in a variable
    // because GraphicFields needs an lvalue, and the braces let the next component use the name b
    // again.
    auto b = r.Add<UiImage>("Image");
    GraphicFields(b);
    // All of these go through setters because UiImage draws from cached quads: a value written
    // straight into a member would leave the old shape on screen. The value read back can differ
    // from the one written, since SetFillAmount clamps: 1.5 returns as 1.
    b.Property<std::shared_ptr<Sprite>>("sprite", [](const UiImage& i) { return i.sprite(); },
                                        [](UiImage& i, std::shared_ptr<Sprite> s) { i.SetSprite(std::move(s)); })
        .Property<UiImage::Type>("imageType", [](const UiImage& i) { return i.type(); },
                                 [](UiImage& i, UiImage::Type v) { i.SetType(v); })
        .Property<UiImage::FillMethod>("fillMethod", [](const UiImage& i) { return i.fillMethod(); },
                                       [](UiImage& i, UiImage::FillMethod v) { i.SetFillMethod(v); })
        .Property<int>("fillOrigin", [](const UiImage& i) { return i.fillOrigin(); },
                       [](UiImage& i, int v) { i.SetFillOrigin(v); })
        .Property<float>("fillAmount", [](const UiImage& i) { return i.fillAmount(); },
                         [](UiImage& i, float v) { i.SetFillAmount(v); })
        .Property<bool>("fillClockwise", [](const UiImage& i) { return i.fillClockwise(); },
                        [](UiImage& i, bool v) { i.SetFillClockwise(v); })
        .Property<bool>("preserveAspect", [](const UiImage& i) { return i.preserveAspect(); },
                        [](UiImage& i, bool v) { i.SetPreserveAspect(v); })
        .Property<bool>("fillCenter", [](const UiImage& i) { return i.fillCenter(); },
                        [](UiImage& i, bool v) { i.SetFillCenter(v); });
  }
  {
    auto b = r.Add<RawImage>("RawImage");
    GraphicFields(b);
    // The property is called texture but its value is a sprite, whose texture is then shown. The
    // getter returns the source sprite, so it gives null after code has called SetTexture, which
    // drops the source. uvRect can be a plain field because the canvas compares it with what it
    // last drew.
    b.Property<std::shared_ptr<Sprite>>("texture", [](const RawImage& i) { return i.sourceSprite(); },
                                        [](RawImage& i, std::shared_ptr<Sprite> s) { i.SetTextureFromSprite(std::move(s)); })
        .Field("uvRect", &RawImage::uvRect);
  }
  // Both wrap enums have an Overflow. They are separate types, and the type of the property
  // decides which one a name refers to.
  r.Enum<Label::HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", Label::HorizontalWrapMode::Wrap},
                                                           {"Overflow", Label::HorizontalWrapMode::Overflow}});
  r.Enum<Label::VerticalWrapMode>("VerticalWrapMode", {{"Truncate", Label::VerticalWrapMode::Truncate},
                                                       {"Overflow", Label::VerticalWrapMode::Overflow}});
  // Bold and italic together is a value of its own, so a template names BoldAndItalic and does not
  // combine two flags.
  r.Enum<Label::FontStyle>("FontStyle", {{"Normal", Label::FontStyle::Normal},
                                         {"Bold", Label::FontStyle::Bold},
                                         {"Italic", Label::FontStyle::Italic},
                                         {"BoldAndItalic", Label::FontStyle::BoldAndItalic}});
  {
    // Same pattern as the two image components: the shared entries first, then the label's own on
    // the same builder.
    auto b = r.Add<Label>("Label");
    GraphicFields(b);
    // Text and font are taken by value and moved on, which saves a second copy. The label's own
    // values all go through setters. The three resizeText properties arrive in separate calls, so
    // none of those setters may count on the other two being set already.
    b.Property<std::string>("text", [](const Label& l) { return l.text(); },
                            [](Label& l, std::string v) { l.SetText(std::move(v)); })
        .Property<std::shared_ptr<Font>>("font", [](const Label& l) { return l.font(); },
                                         [](Label& l, std::shared_ptr<Font> f) { l.SetFont(std::move(f)); })
        .Property<int>("fontSize", [](const Label& l) { return l.fontSize(); }, [](Label& l, int v) { l.SetFontSize(v); })
        .Property<Label::FontStyle>("fontStyle", [](const Label& l) { return l.fontStyle(); },
                                    [](Label& l, Label::FontStyle v) { l.SetFontStyle(v); })
        .Property<TextAnchor>("alignment", [](const Label& l) { return l.alignment(); },
                              [](Label& l, TextAnchor v) { l.SetAlignment(v); })
        .Property<Label::HorizontalWrapMode>("horizontalOverflow", [](const Label& l) { return l.horizontalOverflow(); },
                                             [](Label& l, Label::HorizontalWrapMode v) { l.SetHorizontalOverflow(v); })
        .Property<Label::VerticalWrapMode>("verticalOverflow", [](const Label& l) { return l.verticalOverflow(); },
                                           [](Label& l, Label::VerticalWrapMode v) { l.SetVerticalOverflow(v); })
        .Property<float>("lineSpacing", [](const Label& l) { return l.lineSpacing(); },
                         [](Label& l, float v) { l.SetLineSpacing(v); })
        .Property<bool>("resizeTextForBestFit", [](const Label& l) { return l.resizeTextForBestFit(); },
                        [](Label& l, bool v) { l.SetResizeTextForBestFit(v); })
        .Property<int>("resizeTextMinSize", [](const Label& l) { return l.resizeTextMinSize(); },
                       [](Label& l, int v) { l.SetResizeTextMinSize(v); })
        .Property<int>("resizeTextMaxSize", [](const Label& l) { return l.resizeTextMaxSize(); },
                       [](Label& l, int v) { l.SetResizeTextMaxSize(v); });
  }

  // Covers three states, normal, pressed and disabled; there is no entry for a hovered or selected
  // one.
  r.Struct<ColorBlock>("ColorBlock")
      .Field("normalColor", &ColorBlock::normalColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier);
  r.Enum<Button::Transition>("ButtonTransition", {{"None", Button::Transition::None},
                                                  {"ColorTint", Button::Transition::ColorTint}});
  // Button works with a plain Graphic pointer, so the lambdas wrap it in a Ref on the way out and
  // unwrap it on the way in. Graphic is a base class, so the target can be an Image or a RawImage
  // alike. Transition and colors are plain fields and, unlike interactable, run no setter when
  // written.
  r.Add<Button>("Button")
      .Property<bool>("interactable", [](const Button& b) { return b.interactable(); },
                      [](Button& b, bool v) { b.SetInteractable(v); })
      .Field("transition", &Button::transition)
      .Field("colors", &Button::colors)
      .Property<Ref<Graphic>>("targetGraphic", [](const Button& b) { return Ref<Graphic>(b.targetGraphic()); },
                              [](Button& b, Ref<Graphic> g) { b.SetTargetGraphic(g.Get()); })
      .Field("onClick", &Button::onClick);

  r.Enum<ScrollRect::MovementType>("MovementType", {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                                    {"Elastic", ScrollRect::MovementType::Elastic},
                                                    {"Clamped", ScrollRect::MovementType::Clamped}});
  // The references to other objects go through setters, while the tuning values are plain fields
  // that take effect when they are next read. The scrollbar properties refer to Scrollbar, which
  // is registered only further down, so creating a Ref property must not require its target type
  // to be in the registry yet.
  r.Add<ScrollRect>("ScrollRect")
      .Property<Ref<RectTransform>>("content", [](const ScrollRect& s) { return Ref<RectTransform>(s.content()); },
                                    [](ScrollRect& s, Ref<RectTransform> v) { s.SetContent(v.Get()); })
      .Property<Ref<RectTransform>>("viewport", [](const ScrollRect& s) { return Ref<RectTransform>(s.viewportSet()); },
                                    [](ScrollRect& s, Ref<RectTransform> v) { s.SetViewport(v.Get()); })
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Property<Ref<Scrollbar>>("horizontalScrollbar",
                                [](const ScrollRect& s) { return Ref<Scrollbar>(s.horizontalScrollbar()); },
                                [](ScrollRect& s, Ref<Scrollbar> v) { s.SetHorizontalScrollbar(v.Get()); })
      .Property<Ref<Scrollbar>>("verticalScrollbar",
                                [](const ScrollRect& s) { return Ref<Scrollbar>(s.verticalScrollbar()); },
                                [](ScrollRect& s, Ref<Scrollbar> v) { s.SetVerticalScrollbar(v.Get()); })
      .Field("onValueChanged", &ScrollRect::onValueChanged);
  // These four names also appear in ListArrangement, but the two are unrelated types: convert
  // between them case by case, not with a cast.
  r.Enum<Scrollbar::Direction>("ScrollbarDirection", {{"LeftToRight", Scrollbar::Direction::LeftToRight},
                                                      {"RightToLeft", Scrollbar::Direction::RightToLeft},
                                                      {"BottomToTop", Scrollbar::Direction::BottomToTop},
                                                      {"TopToBottom", Scrollbar::Direction::TopToBottom}});
  // value is written with SetValueWithoutNotify, so that filling in a template does not look like
  // a user scrolling and call the onValueChanged listeners. Here interactable is a plain field,
  // whereas on Button it is a property with a setter.
  r.Add<Scrollbar>("Scrollbar")
      .Property<Ref<RectTransform>>("handleRect", [](const Scrollbar& s) { return Ref<RectTransform>(s.handleRect()); },
                                    [](Scrollbar& s, Ref<RectTransform> v) { s.SetHandleRect(v.Get()); })
      .Property<Scrollbar::Direction>("direction", [](const Scrollbar& s) { return s.direction(); },
                                      [](Scrollbar& s, Scrollbar::Direction d) { s.SetDirection(d); })
      .Property<float>("value", [](const Scrollbar& s) { return s.value(); },
                       [](Scrollbar& s, float v) { s.SetValueWithoutNotify(v); })
      .Property<float>("size", [](const Scrollbar& s) { return s.size(); }, [](Scrollbar& s, float v) { s.SetSize(v); })
      .Field("interactable", &Scrollbar::interactable)
      .Field("onValueChanged", &Scrollbar::onValueChanged);

  // Both groups expose the same seven members, so a setting added to LayoutGroupFields must exist
  // in both classes.
  LayoutGroupFields(r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
  LayoutGroupFields(r.Add<VerticalLayoutGroup>("VerticalLayoutGroup"));
  // One enum serves both axes. The fitter holds a separate mode for each, so the height can follow
  // the content while the width stays Unconstrained.
  r.Enum<ContentSizeFitter::FitMode>("FitMode", {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                                                 {"MinSize", ContentSizeFitter::FitMode::MinSize},
                                                 {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
  r.Add<ContentSizeFitter>("ContentSizeFitter")
      .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
      .Field("verticalFit", &ContentSizeFitter::verticalFit);
  // The sizes come in three pairs, one member per axis, where GetLayoutSizes takes the axis as an
  // argument with 0 for width.
  r.Add<LayoutElement>("LayoutElement")
      .Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight);

  // The m prefix is part of the registered name, so templates have to spell it too. The struct is
  // registered ahead of LoopListView, whose prefab list is a field there.
  r.Struct<LoopListView::ItemPrefabConfig>("ItemPrefabConfig")
      .Field("mItemPrefabName", &LoopListView::ItemPrefabConfig::mItemPrefabName)
      .Field("mPadding", &LoopListView::ItemPrefabConfig::mPadding)
      .Field("mInitCreateCount", &LoopListView::ItemPrefabConfig::mInitCreateCount);
  r.Enum<LoopListView::Arrangement>("ListArrangement", {{"TopToBottom", LoopListView::Arrangement::TopToBottom},
                                                        {"BottomToTop", LoopListView::Arrangement::BottomToTop},
                                                        {"LeftToRight", LoopListView::Arrangement::LeftToRight},
                                                        {"RightToLeft", LoopListView::Arrangement::RightToLeft}});
  // Everything here is a plain field, so changing a value on a running list calls nothing in it.
  // The spelling follows the members, with capitals in some names and not in others, and templates
  // must match it exactly. The last four entries are the list's events.
  r.Add<LoopListView>("LoopListView")
      .Field("arrangement", &LoopListView::arrangement)
      .Field("mItemPrefabDataList", &LoopListView::mItemPrefabDataList)
      .Field("ItemSnapEnable", &LoopListView::ItemSnapEnable)
      .Field("ViewPortSnapPivot", &LoopListView::ViewPortSnapPivot)
      .Field("ItemSnapPivot", &LoopListView::ItemSnapPivot)
      .Field("SnapStartSpeed", &LoopListView::SnapStartSpeed)
      .Field("SnapMoveRate", &LoopListView::SnapMoveRate)
      .Field("RecycleDistance", &LoopListView::RecycleDistance)
      .Field("onBeginDrag", &LoopListView::onBeginDrag)
      .Field("onDrag", &LoopListView::onDrag)
      .Field("onEndDrag", &LoopListView::onEndDrag)
      .Field("onSnapNearestChanged", &LoopListView::onSnapNearestChanged);
  // It has no values to set, but a template can name it only if it is registered.
  r.Add<LoopListViewItem>("LoopListViewItem");
}

}  // namespace engine
