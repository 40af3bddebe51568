/*
 * Lays out a world's canvases, draws them, turns pointer input into handler calls and moves button
 * focus. Drawing and hit testing share collect(), which flattens the canvas trees into one
 * back-to-front list; draw() walks it forwards and hit() backwards, so what is drawn last is hit
 * first. Pointer input goes from hit() through handlerChain() to updateHover() and deliver(), with
 * the state of each pointer kept in pointers_. layout() has to run before any of this, because
 * element rects depend on the canvas screen areas it sets.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiLayout.h"

namespace hq {

// One visited object with what it inherits from its root down: the product of the group alphas,
// and whether every enabled group blocks raycasts. The pointer is raw, so a list of nodes must not
// be used once handlers have run.
struct UiSystem::Node {
  GameObject* obj;
  UiFrame frame;
  float alpha;
  bool blocks;
};

namespace {

// Right and bottom edges are excluded, so a point on the border of two touching rects belongs to
// just one of them.
bool contains(const Rect& r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

bool hasHandler(const GameObject& o) {
  for (const auto& c : o.components())
    if (!c->isDestroyed() && c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return true;
  return false;
}

// Calls `fn` on every live, enabled pointer handler of the object; handlers may destroy things as they run.
template <class Fn>
void deliver(const Ref<GameObject>& target, Fn fn) {
  if (!target) return;
  // The handlers are gathered before the first call because a handler may change the component
  // list, which would break a loop over it. Each one is checked again just before its turn, as an
  // earlier handler may have destroyed or disabled it.
  std::vector<Ref<Component>> comps;
  for (const auto& c : target->components())
    if (dynamic_cast<PointerHandler*>(c.get())) comps.emplace_back(c.get());
  for (auto& c : comps) {
    if (!target || !c || !c->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<PointerHandler*>(c.get()));
  }
}

// An enabled canvas higher up makes this one nested, and collect() then reaches it through that
// parent's tree. A disabled canvas above does not count.
bool isCanvasRoot(const GameObject& o) {
  if (!o.getComponent<Canvas>()) return false;
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().getComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

// Live components of type T on active objects of this world, in creation order.
template <class T>
std::vector<T*> liveIn(const World& w) {
  std::vector<T*> out;
  for (T* c : T::all())
    if (c->isActiveAndEnabled() && &c->world() == &w) out.push_back(c);
  return out;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {}
UiSystem::~UiSystem() = default;

UiSystem& UiSystem::install(World& world, RenderSystem& render, int order) {
  auto sys = std::make_unique<UiSystem>(world);
  UiSystem* raw = sys.get();
  raw->render_ = &render;
  world.addSystem(std::move(sys));
  // The render system keeps the overlay callback, which may outlive this object. Only the system
  // owns alive_, so the weak pointer expires with it and raw is not used after that.
  std::weak_ptr<bool> alive = raw->alive_;
  render.addOverlay(
      [alive, raw](RenderContext& ctx) {
        if (!alive.expired()) raw->draw(ctx);
      },
      order);
  return *raw;
}

UiSystem& UiSystem::install(World& world) {
  return static_cast<UiSystem&>(world.addSystem(std::make_unique<UiSystem>(world)));
}

void UiSystem::setScreenSize(int w, int h) {
  screenW_ = std::max(0, w);
  screenH_ = std::max(0, h);
}

Vec2 UiSystem::outputSize() const {
  if (render_) return {static_cast<float>(render_->window().width()), static_cast<float>(render_->window().height())};
  return {static_cast<float>(screenW_), static_cast<float>(screenH_)};
}

void UiSystem::layout() {
  const Vec2 out = outputSize();
  const int w = static_cast<int>(out.x), h = static_cast<int>(out.y);
  const Camera* cam = Camera::main();
  // Without a main camera the default aspect is used, so canvases that do not cover the window
  // still get an area.
  const Rect viewport = letterbox(w, h, cam ? cam->aspect() : Camera::kDefaultAspect);
  for (Canvas* c : liveIn<Canvas>(world_))
    c->setScreenArea(c->area == CanvasArea::Window ? Rect{0, 0, out.x, out.y} : viewport);
}

void UiSystem::collect(std::vector<Node>& out) {
  out.clear();
  std::vector<Canvas*> roots;
  for (Canvas* c : liveIn<Canvas>(world_))
    if (isCanvasRoot(c->gameObject())) roots.push_back(c);
  // A stable sort keeps creation order among roots with equal sortOrder, so the later one draws on
  // top.
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  struct Visit {
    std::vector<Node>& out;
    void operator()(GameObject& o, const UiFrame& frame, float alpha, bool blocks) {
      // alpha and blocks are this call's own copies, so a group affects its object and the subtree
      // below but no siblings. Nested groups multiply: 0.5 inside 0.5 gives 0.25.
      for (CanvasGroup* g : o.getComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha *= g->alpha;
        blocks = blocks && g->blocksRaycasts;
      }
      // A parent is added before its children, so children draw over it and are hit before it.
      out.push_back({&o, frame, alpha, blocks});
      for (Transform* ch : o.transform().children()) {
        GameObject& c = ch->gameObject();
        // Skipping an inactive child also leaves out everything below it.
        if (!c.activeSelf() || c.isDestroyed()) continue;
        // A nested enabled canvas starts from its own frame but keeps the inherited alpha and
        // blocking. Its place in the list comes from the tree, not from its sortOrder.
        Canvas* nested = c.getComponent<Canvas>();
        (*this)(c, nested && nested->enabled() ? canvasFrame(*nested) : childFrame(frame, c), alpha, blocks);
      }
    }
  };
  Visit visit{out};
  for (Canvas* c : roots) visit(c->gameObject(), canvasFrame(*c), 1.f, true);
}

void UiSystem::draw(RenderContext& ctx) {
  layout();
  // Tints are set before any graphic is drawn, so a change of state since the last frame shows in
  // this one.
  for (UiButton* b : liveIn<UiButton>(world_)) b->applyState();
  std::vector<Node> nodes;
  collect(nodes);
  const Vec2 out = outputSize();
  for (const Node& n : nodes) {
    if (n.alpha <= 0) continue;
    // The absolute value keeps sizes positive for a mirrored element: a canvas factor of 1.5 with
    // sy = -2 gives 3.
    const float scale = n.frame.canvas->scaleFactor() * std::fabs(n.frame.toCanvas.sy);
    for (UiGraphic* g : n.obj->getComponents<UiGraphic>()) {
      if (!g->enabled()) continue;
      UiDrawState st{ctx, g->coversWindow ? Rect{0, 0, out.x, out.y} : n.frame.screenRect(), scale, n.alpha};
      g->drawUi(st);
    }
  }
}

// ---- pointers ---------------------------------------------------------------------------------

const UiSystem::Node* UiSystem::hit(const std::vector<Node>& nodes, Vec2 px) const {
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    // A node that does not block is passed over, and the search goes on to what lies beneath it.
    if (!it->blocks) continue;
    bool target = false;
    for (UiGraphic* g : it->obj->getComponents<UiGraphic>())
      if (g->enabled() && g->raycastTarget) target = true;
    if (target && contains(it->frame.screenRect(), px)) return &*it;
  }
  return nullptr;
}

std::vector<Ref<GameObject>> UiSystem::handlerChain(const std::vector<Node>&, const Node* h) const {
  std::vector<Ref<GameObject>> chain;
  if (!h) return chain;
  // Walks up from the hit object, nearest handler first, so a press on a picture inside a button
  // still reaches the button. Objects under a non-interactable group are left out.
  for (Transform* t = &h->obj->transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (hasHandler(o) && uiInteractable(o)) chain.emplace_back(&o);
    if (isCanvasRoot(o)) break;
  }
  return chain;
}

GameObject* UiSystem::hitTest(Vec2 px) {
  layout();
  std::vector<Node> nodes;
  collect(nodes);
  const Node* h = hit(nodes, px);
  return h ? h->obj : nullptr;
}

bool UiSystem::isPointerOverUi(int id) {
  auto it = pointers_.find(id);
  return it != pointers_.end() && hitTest(it->second.last) != nullptr;
}

PointerEvent UiSystem::eventFor(int id, Vec2 px, const PointerState& st, GameObject* target) const {
  PointerEvent e;
  e.pointerId = id;
  e.position = px;
  e.pressed = st.down;
  // Local position and delta need a canvas, so without a target they keep their defaults. The
  // delta is in canvas units with y up: at factor 2, a move of (10, 6) pixels becomes (5, -3).
  UiFrame f;
  if (target && uiFrameOf(*target, f)) {
    e.localPosition = f.screenToLocal(px);
    const float k = f.canvas->scaleFactor();
    e.delta = {(px.x - st.last.x) / k, -(px.y - st.last.y) / k};
  }
  return e;
}

void UiSystem::updateHover(int id, PointerState& st, const std::vector<Ref<GameObject>>& now,
                           const PointerEvent& base) {
  // The new list is stored before any handler runs, and the old one is copied so the loops do not
  // depend on the stored state.
  const auto old = st.hovered;
  st.hovered = now;
  auto in = [](const std::vector<Ref<GameObject>>& v, GameObject* o) {
    return std::any_of(v.begin(), v.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
  };
  // Exits go out before enters. An object in both lists gets neither, so moving between two
  // children of a button does not leave the button.
  for (const auto& o : old) {
    if (!o || in(now, o.get())) continue;
    const PointerEvent e = eventFor(id, base.position, st, o.get());
    deliver(o, [&](PointerHandler& h) { h.onPointerExit(e); });
  }
  for (const auto& o : now) {
    if (!o || in(old, o.get())) continue;
    const PointerEvent e = eventFor(id, base.position, st, o.get());
    deliver(o, [&](PointerHandler& h) { h.onPointerEnter(e); });
  }
}

void UiSystem::pointerDown(int id, Vec2 px) {
  layout();
  std::vector<Node> nodes;
  collect(nodes);
  const auto chain = handlerChain(nodes, hit(nodes, px));
  PointerState& st = pointers_[id];
  if (st.down) return;  // a second press without a release: keep the first
  st.down = true;
  // This gives the finger's first events a zero delta.
  if (id != kMouse) st.last = px;  // a finger starts where it lands
  updateHover(id, st, chain, eventFor(id, px, st, nullptr));
  // Only the nearest handler takes the press; those above it just get hover events.
  st.pressTarget = chain.empty() ? Ref<GameObject>() : chain.front();
  if (st.pressTarget) {
    const PointerEvent e = eventFor(id, px, st, st.pressTarget.get());
    deliver(st.pressTarget, [&](PointerHandler& h) { h.onPointerDown(e); });
  }
  // Updated after the events, because eventFor() measures the delta from the previous position.
  pointers_[id].last = px;
}

void UiSystem::pointerMove(int id, Vec2 px) {
  layout();
  std::vector<Node> nodes;
  collect(nodes);
  const auto chain = handlerChain(nodes, hit(nodes, px));
  PointerState& st = pointers_[id];
  updateHover(id, st, chain, eventFor(id, px, st, nullptr));
  // Looked up again because a hover handler may have cancelled the pointer, which erases its
  // entry.
  PointerState& now = pointers_[id];
  // Drags stay with the object that was pressed, even after the pointer has left it.
  if (now.down && now.pressTarget) {
    const PointerEvent e = eventFor(id, px, now, now.pressTarget.get());
    deliver(now.pressTarget, [&](PointerHandler& h) { h.onPointerDrag(e); });
  }
  pointers_[id].last = px;
}

void UiSystem::pointerUp(int id, Vec2 px) {
  auto it = pointers_.find(id);
  // A release without a press, such as one that follows a cancel, is ignored.
  if (it == pointers_.end() || !it->second.down) return;
  layout();
  std::vector<Node> nodes;
  collect(nodes);
  const auto chain = handlerChain(nodes, hit(nodes, px));
  // The press is cleared before the handlers run, so one that calls pointerCancel() does not cause
  // a second up event.
  const Ref<GameObject> target = it->second.pressTarget;
  it->second.down = false;
  it->second.pressTarget.reset();
  if (target) {
    PointerState st = it->second;
    const PointerEvent e = eventFor(id, px, st, target.get());
    deliver(target, [&](PointerHandler& h) { h.onPointerUp(e); });
    // The target may be anywhere in the chain, so releasing over a handler nested inside it still
    // counts. Up must come before click, because UiButton accepts a click only after its release.
    const bool over = std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& r) { return r == target; });
    if (over) deliver(target, [&](PointerHandler& h) { h.onPointerClick(e); });
  }
  PointerState& st = pointers_[id];
  // A finger leaves the screen; the mouse stays where it is.
  updateHover(id, st, id == kMouse ? chain : std::vector<Ref<GameObject>>{}, eventFor(id, px, st, nullptr));
  if (id == kMouse)
    pointers_[id].last = px;
  else
    pointers_.erase(id);
}

void UiSystem::pointerCancel(int id) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  const Vec2 px = it->second.last;
  const Ref<GameObject> target = it->second.down ? it->second.pressTarget : Ref<GameObject>();
  it->second.down = false;
  it->second.pressTarget.reset();
  // The target gets an up but no click. A UiButton then keeps the id in released_ until the next
  // down clears it.
  if (target) {
    const PointerEvent e = eventFor(id, px, it->second, target.get());
    deliver(target, [&](PointerHandler& h) { h.onPointerUp(e); });
  }
  PointerState& st = pointers_[id];
  // With an empty list, everything still hovered gets an exit.
  updateHover(id, st, {}, eventFor(id, px, st, nullptr));
  pointers_.erase(id);
}

// ---- focus ------------------------------------------------------------------------------------

std::vector<UiButton*> UiSystem::usableButtons() {
  layout();
  std::vector<UiButton*> out;
  for (UiButton* b : liveIn<UiButton>(world_)) {
    if (!b->acceptsInput()) continue;
    const Rect r = uiScreenRect(b->gameObject());
    // Buttons without any area are left out of navigation.
    if (r.w > 0 && r.h > 0) out.push_back(b);
  }
  return out;
}

void UiSystem::setFocus(UiButton* b) {
  // The old flag is cleared first, so focusing the same button again leaves it set.
  if (UiButton* old = focus_.get()) old->focused_ = false;
  focus_ = b;
  if (b) b->focused_ = true;
}

bool UiSystem::focusFirstIn(Transform& root) {
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Canvas groups are not checked here; click() checks them when the button is activated.
    if (auto* b = t->gameObject().getComponent<UiButton>();
        b && b->interactable && t->gameObject().activeInHierarchy()) {
      setFocus(b);
      return true;
    }
    // Pushed in reverse so that the first child is popped, and searched, first.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return false;
}

bool UiSystem::moveFocus(NavDirection d) {
  const auto buttons = usableButtons();
  if (buttons.empty()) return false;
  auto centre = [](UiButton* b) {
    const Rect r = uiScreenRect(b->gameObject());
    return Vec2{r.x + r.w / 2, r.y + r.h / 2};
  };
  UiButton* cur = focus_.get();
  if (!cur || std::find(buttons.begin(), buttons.end(), cur) == buttons.end()) {
    // Nothing usable focused: start at the top-left button.
    UiButton* first = *std::min_element(buttons.begin(), buttons.end(), [&](UiButton* a, UiButton* b) {
      const Vec2 ca = centre(a), cb = centre(b);
      return ca.y != cb.y ? ca.y < cb.y : ca.x < cb.x;
    });
    setFocus(first);
    return true;
  }
  const Vec2 dir = d == NavDirection::Up     ? Vec2{0, -1}
                   : d == NavDirection::Down ? Vec2{0, 1}
                   : d == NavDirection::Left ? Vec2{-1, 0}
                                             : Vec2{1, 0};
  const Vec2 from = centre(cur);
  UiButton* best = nullptr;
  float bestScore = 0;
  for (UiButton* b : buttons) {
    if (b == cur) continue;
    const Vec2 v = centre(b) - from;
    const float along = v.x * dir.x + v.y * dir.y;
    // Leaves out buttons behind the current one or less than a pixel ahead.
    if (along < 1) continue;
    const float across = std::fabs(v.x * dir.y - v.y * dir.x);
    // The lowest score wins: a button 100 straight ahead scores 100 and beats one 40 ahead and 40
    // aside, which scores 120.
    const float score = along + 2 * across;  // prefer buttons straight ahead over nearer ones off to the side
    if (!best || score < bestScore) {
      best = b;
      bestScore = score;
    }
  }
  // There is no wrap-around; at the edge the focus stays where it is.
  if (!best) return false;
  setFocus(best);
  return true;
}

bool UiSystem::activateFocused() {
  UiButton* b = focus_.get();
  return b && b->click();
}

void UiSystem::componentDestroyed(Component& c) {
  if (&c == focus_.rawUnchecked()) focus_.reset();
}

}  // namespace hq
