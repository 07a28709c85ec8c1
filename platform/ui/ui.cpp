#include "platform/ui/ui.hpp"

#include <cmath>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_graphic.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_slider.hpp"

namespace pf {

namespace {
struct State {
    bool installed = false;
    Ref<UIButton> pressedButton;
    Ref<UISlider> pressedSlider;
    bool held = false;  // the pressed button is still under the pointer
};
State& S() {
    static auto* s = new State();
    return *s;
}

UIGraphic* HitIn(Transform& t, Vector2 screen) {
    SceneObject& o = t.sceneObject();
    if (!o.activeInHierarchy()) return nullptr;
    // Children draw over their parent, later siblings over earlier ones.
    const auto& kids = t.children();
    for (size_t i = kids.size(); i-- > 0;)
        if (UIGraphic* g = HitIn(*kids[i], screen)) return g;
    const auto& comps = o.components();
    for (size_t i = comps.size(); i-- > 0;) {
        auto* g = dynamic_cast<UIGraphic*>(comps[i].get());
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        if (UIRect* r = g->rectTransform(); r && r->ContainsScreenPoint(screen)) return g;
    }
    return nullptr;
}

template <class T>
T* HandlerAbove(UIGraphic* g) {
    for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent())
        if (T* h = t->sceneObject().GetComponent<T>(); h && h->isActiveAndEnabled()) return h;
    return nullptr;
}

// Draws what is shown; the roots of the hidden parts below (popups not open) go to `hidden`.
void DrawNode(Transform& t, const UIDrawContext& ctx, std::vector<Transform*>& hidden) {
    SceneObject& o = t.sceneObject();
    if (!o.activeInHierarchy()) return;
    UIDrawContext here = ctx;
    if (UIButton* b = o.GetComponent<UIButton>(); b && b->isActiveAndEnabled()) {
        if (UIGraphic* g = b->graphic()) g->stateTint = b->CurrentTint();
        // Shrinks about the button's centre; a button inside a held one keeps the outer scale.
        if (b->isHeld() && b->pressedScale != 1 && ctx.pressScale == 1)
            if (UIRect* r = o.GetComponent<UIRect>()) {
                const Rect lr = r->rect();
                const Vector2 c = lr.center();
                here.pressCentre = ctx.ToPixel(t.TransformPoint({c.x, c.y, 0}));
                here.pressScale = b->pressedScale;
            }
    }
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->isActiveAndEnabled())
            g->DrawUI(here);
    for (Transform* child : t.children()) {
        if (child->sceneObject().activeSelf())
            DrawNode(*child, here, hidden);
        else
            hidden.push_back(child);
    }
}

// Hands a hidden part's quads to the backend to get ready, as they would draw once it shows.
class Preparer final : public RenderBackend {
  public:
    Preparer(RenderBackend& out, bool onlyKeep) : out_(out), onlyKeep_(onlyKeep) {}
    const char* name() const override { return "preparer"; }
    int width() const override { return out_.width(); }
    int height() const override { return out_.height(); }
    void Begin(Color) override {}
    void DrawQuad(const QuadCmd& q) override { out_.PrepareQuad(q, onlyKeep_); }
    void DrawTriangles(const Vertex2D*, int) override {}
    bool ReadPixels(Image&) override { return false; }

  private:
    RenderBackend& out_;
    bool onlyKeep_;
};

// A hidden part as if it were shown: switched-off children and components stay out.
void PrepareNode(Transform& t, const UIDrawContext& ctx) {
    for (const auto& c : t.sceneObject().components())
        if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->enabled()) g->DrawUI(ctx);
    for (Transform* child : t.children())
        if (child->sceneObject().activeSelf()) PrepareNode(*child, ctx);
}

// The first time a canvas is drawn in a frame (its scene's first) every hidden part is made ready,
// so that a popup's first frame does not scale its pictures; after that one part a frame is
// kept from ageing out of the backend's store.
void PrepareHidden(Canvas& c, const UIDrawContext& ctx, const std::vector<Transform*>& hidden) {
    if (hidden.empty() || !ctx.out->Prepares()) return;
    const bool first = !c.hiddenPrepared;
    c.hiddenPrepared = true;
    Preparer prep(*ctx.out, !first);
    UIDrawContext here = ctx;
    here.out = &prep;
    if (first) {
        for (Transform* t : hidden) PrepareNode(*t, here);
    } else {
        PrepareNode(*hidden[c.nextKept++ % hidden.size()], here);
    }
}
}  // namespace

void UI::Install() {
    if (S().installed) return;
    S().installed = true;
    Input::Install();  // pointer state first, so the UI sees this frame's events
    Renderer::Install();
    Engine::Get().AddHook(EnginePhase::Input, [] { ProcessInput(); });
    Renderer::AddPass([](RenderBackend& out) { Draw(out); });
}

void UI::LayoutCanvases(int w, int h) {
    for (Canvas* c : Canvas::AllInDrawOrder()) c->Layout(w, h);
}

UIGraphic* UI::Raycast(Vector2 screen) {
    LayoutCanvases(Screen::width(), Screen::height());
    const auto canvases = Canvas::AllInDrawOrder();
    for (size_t i = canvases.size(); i-- > 0;) {
        if (!canvases[i]->blocksRaycasts) continue;
        if (UIGraphic* g = HitIn(canvases[i]->transform(), screen)) return g;
    }
    return nullptr;
}

bool UI::IsPointerOverUI() {
    return Raycast(Input::mousePosition()) != nullptr;
}

UIButton* UI::ButtonAt(Vector2 screen) {
    return HandlerAbove<UIButton>(Raycast(screen));
}

UIButton* UI::heldButton() {
    State& s = S();
    return s.held ? s.pressedButton.get() : nullptr;
}

void UI::ProcessInput() {
    State& s = S();
    // A resized window moves the elements before anything is hit.
    LayoutCanvases(Screen::width(), Screen::height());
    const Vector2 pos = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        UIGraphic* hit = Raycast(pos);
        UIButton* b = HandlerAbove<UIButton>(hit);
        UISlider* sl = HandlerAbove<UISlider>(hit);
        s.pressedButton = b && b->interactable ? b : nullptr;
        s.pressedSlider = sl && sl->interactable ? sl : nullptr;
        if (UISlider* p = s.pressedSlider.get()) p->DragTo(pos);
    } else if (Input::GetMouseButton(0)) {
        if (UISlider* p = s.pressedSlider.get()) p->DragTo(pos);
    }
    UIButton* pressed = s.pressedButton.get();
    s.held = pressed && Input::GetMouseButton(0) && ButtonAt(pos) == pressed;
    if (Input::GetMouseButtonUp(0)) {
        // A release on the button it was pressed on clicks it; sliding off cancels.
        if (pressed && ButtonAt(pos) == pressed) pressed->Click();
        s.pressedButton.reset();
        s.pressedSlider.reset();
        s.held = false;
    }
}

void UI::Draw(RenderBackend& out) {
    static std::vector<Transform*> hidden;  // scratch, never re-entered
    LayoutCanvases(out.width(), out.height());
    for (Canvas* c : Canvas::AllInDrawOrder()) {
        UIDrawContext ctx;
        ctx.out = &out;
        ctx.width = out.width();
        ctx.height = out.height();
        ctx.canvas = c;
        if (c->renderMode == CanvasMode::WorldSpace) {
            ctx.camera = Camera::main();
            if (!ctx.camera) continue;
            ctx.rootPixelsPerUnit = std::fabs(c->transform().lossyScale().x) *
                                    ctx.camera->PixelsPerUnit(ctx.width, ctx.height);
        } else {
            ctx.rootPixelsPerUnit = c->ScaleFactor(ctx.width, ctx.height);
        }
        hidden.clear();
        DrawNode(c->transform(), ctx, hidden);
        // Only for the frames' own backend: a one-off picture (a screenshot) would pay for
        // popups it never shows.
        if (&out == Renderer::backend()) PrepareHidden(*c, ctx, hidden);
    }
}

void UI::ResetState() {
    State& s = S();
    s.pressedButton.reset();
    s.pressedSlider.reset();
    s.held = false;
}

}  // namespace pf
