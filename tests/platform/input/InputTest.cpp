/*
 * Checks how Input turns raw device events into what the game asks for. Keys reach actions through
 * a table of bindings, while virtual and gamepad sources set an action directly; an action is held
 * as long as one of its sources is down, and edges mark the first press and the last release.
 * beginFrame drops the edges of the previous frame, so the tests begin a frame, feed events, then
 * ask. Pointer events go through a queue of their own. All of this state is global, which is why
 * each test starts and ends with a reset.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace hq {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::reset(); }
  void TearDown() override { Input::reset(); }
};

// ---- edge semantics ------------------------------------------------------------------------

enum class Src { Key, Virtual, Pad };
// One device event. `key` matters only for Src::Key; the other two sources act on the action that
// the case watches.
struct Op {
  Src src;
  bool down;
  Key key = Key::Space;  // for Src::Key
};
// The answers once all events of a frame are in. A tap inside one frame gives pressed and released
// together with held false.
struct Edges {
  bool pressed, released, held;
};
// `frames` and `expect` run in parallel, one entry per frame; an empty event list is a frame in
// which nothing arrives.
struct EdgeCase {
  const char* name;
  Action watched;
  std::vector<std::vector<Op>> frames;  // events arriving during each frame
  std::vector<Edges> expect;            // what the game sees in each frame
};

// Keys ignore `a` and go through the current bindings, so Space events leave a watched Fire alone.
// Virtual and gamepad events name the action themselves.
void run(const Op& op, Action a) {
  switch (op.src) {
    case Src::Key:
      op.down ? Input::keyDown(op.key) : Input::keyUp(op.key);
      break;
    case Src::Virtual:
      Input::setVirtual(a, op.down);
      break;
    case Src::Pad:
      Input::setGamepad(a, op.down);
      break;
  }
}

// The k events use Space, the default key of Op. Z and X are both bound to Fire, so together they
// test one action driven by two keys.
const Op kDown{Src::Key, true}, kUp{Src::Key, false};
const Op vDown{Src::Virtual, true}, vUp{Src::Virtual, false};
const Op pDown{Src::Pad, true}, pUp{Src::Pad, false};
const Op zDown{Src::Key, true, Key::Z}, zUp{Src::Key, false, Key::Z};
const Op xDown{Src::Key, true, Key::X}, xUp{Src::Key, false, Key::X};

TEST_F(InputTest, EdgeTable) {
  // Sources join as an OR. With all three in use, the virtual button gives the press in frame 0,
  // gamepad and key join silently in frame 1, two let go silently in frame 2, and the release
  // comes in frame 3 when the gamepad, the last one, goes up. An up and a down in one frame give
  // both edges, because the action was not held for a moment in between.
  const std::vector<EdgeCase> cases = {
      {"tap within one frame still jumps",
       Action::Jump,
       {{kDown, kUp}, {}},
       {{true, true, false}, {false, false, false}}},
      {"held across frames",
       Action::Jump,
       {{kDown}, {}, {}, {kUp}, {}},
       {{true, false, true}, {false, false, true}, {false, false, true}, {false, true, false}, {false, false, false}}},
      {"repeat downs give no new edge",
       Action::Jump,
       {{kDown}, {kDown}, {kDown, kDown}},
       {{true, false, true}, {false, false, true}, {false, false, true}}},
      {"up without down is ignored", Action::Jump, {{kUp}, {kUp, kUp}}, {{false, false, false}, {false, false, false}}},
      {"release and press again in one frame",
       Action::Jump,
       {{kDown}, {kUp, kDown}, {}},
       {{true, false, true}, {true, true, true}, {false, false, true}}},
      {"second source joining adds no edge",
       Action::Jump,
       {{kDown}, {vDown}, {kUp}, {vUp}},
       {{true, false, true}, {false, false, true}, {false, false, true}, {false, true, false}}},
      {"keyboard and gamepad in the same frame press once",
       Action::Jump,
       {{kDown, pDown}, {pUp}, {kUp}},
       {{true, false, true}, {false, false, true}, {false, true, false}}},
      {"all three sources, released in turn",
       Action::Jump,
       {{vDown}, {pDown, kDown}, {vUp, kUp}, {pUp}},
       {{true, false, true}, {false, false, true}, {false, false, true}, {false, true, false}}},
      {"virtual tap within one frame", Action::Jump, {{vDown, vUp}, {}}, {{true, true, false}, {false, false, false}}},
      {"virtual set twice is idempotent",
       Action::Jump,
       {{vDown, vDown}, {vUp, vUp}},
       {{true, false, true}, {false, true, false}}},
      {"two keys bound to fire",
       Action::Fire,
       {{zDown}, {xDown}, {zUp}, {xUp}},
       {{true, false, true}, {false, false, true}, {false, false, true}, {false, true, false}}},
      {"unbound key leaves the action alone",
       Action::Fire,
       {{kDown}, {kUp}},
       {{false, false, false}, {false, false, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Some cases end with Space still down. Carried over, the case that follows the repeated downs
    // would see a real release where it expects an ignored up.
    Input::reset();
    // An assert and not an expect, since the loop below indexes both lists with the same counter.
    ASSERT_EQ(c.frames.size(), c.expect.size());
    for (size_t f = 0; f < c.frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      Input::beginFrame();
      // All events of the frame go in before the first question, so a tap must be remembered as
      // edges although nothing is down any more.
      for (const Op& op : c.frames[f]) run(op, c.watched);
      EXPECT_EQ(Input::pressed(c.watched), c.expect[f].pressed);
      EXPECT_EQ(Input::released(c.watched), c.expect[f].released);
      EXPECT_EQ(Input::held(c.watched), c.expect[f].held);
    }
  }
}

TEST_F(InputTest, RawKeysFollowTheSameEdgesAsActions) {
  Input::beginFrame();
  Input::keyDown(Key::Q);  // bound to nothing: raw state still tracked
  Input::keyDown(Key::Space);
  Input::keyUp(Key::Space);
  EXPECT_TRUE(Input::keyPressed(Key::Q));
  EXPECT_TRUE(Input::keyHeld(Key::Q));
  EXPECT_FALSE(Input::keyReleased(Key::Q));
  EXPECT_TRUE(Input::keyPressed(Key::Space));
  EXPECT_TRUE(Input::keyReleased(Key::Space));
  EXPECT_FALSE(Input::keyHeld(Key::Space));

  Input::beginFrame();
  Input::keyDown(Key::Q);  // a repeat
  EXPECT_FALSE(Input::keyPressed(Key::Q));
  EXPECT_TRUE(Input::keyHeld(Key::Q));
  EXPECT_FALSE(Input::keyPressed(Key::Space));
  EXPECT_FALSE(Input::keyReleased(Key::Space));
  // Keys and actions are tracked apart: Q is still down here, yet no action is held.
  for (Action a : kAllActions) EXPECT_FALSE(Input::held(a)) << actionName(a);
}

TEST_F(InputTest, OutOfRangeKeysAndActionsAreIgnored) {
  // Key::Unknown and Key::Count are the two markers around the real keys, and the casts go beyond
  // the enums. Each call must do nothing at all, which the checks at the end test on the whole
  // binding table and on every action.
  Input::beginFrame();
  Input::keyDown(Key::Unknown);
  Input::keyDown(Key::Count);
  Input::keyDown(static_cast<Key>(200));
  Input::setVirtual(static_cast<Action>(kActionCount), true);
  Input::setGamepad(static_cast<Action>(77), true);
  Input::bind(Key::Unknown, Action::Jump);
  Input::bind(Key::A, static_cast<Action>(20));
  EXPECT_FALSE(Input::keyHeld(Key::Unknown));
  EXPECT_FALSE(Input::keyHeld(Key::Count));
  EXPECT_FALSE(Input::held(static_cast<Action>(kActionCount)));
  EXPECT_EQ(Input::bindings(), KeyBindings::defaults());
  for (Action a : kAllActions) EXPECT_FALSE(Input::held(a)) << actionName(a);
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverySource) {
  Input::beginFrame();
  // One action for each kind of source, pressed a frame earlier so that only the release edges are
  // left when releaseAll runs.
  Input::keyDown(Key::Left);
  Input::setVirtual(Action::Jump, true);
  Input::setGamepad(Action::Fire, true);
  Input::beginFrame();
  Input::releaseAll();
  for (Action a : {Action::Left, Action::Jump, Action::Fire}) {
    EXPECT_TRUE(Input::released(a)) << actionName(a);
    EXPECT_FALSE(Input::held(a)) << actionName(a);
  }
  EXPECT_TRUE(Input::keyReleased(Key::Left));
  EXPECT_FALSE(Input::keyHeld(Key::Left));
  // Right was never down, so letting go of everything gives it no release edge.
  EXPECT_FALSE(Input::released(Action::Right));
  // Stale releases from a device are harmless afterwards.
  Input::beginFrame();
  Input::keyUp(Key::Left);
  EXPECT_FALSE(Input::keyReleased(Key::Left));
  EXPECT_FALSE(Input::released(Action::Left));
}

// ---- bindings ------------------------------------------------------------------------------------

TEST_F(InputTest, DefaultBindingsTable) {
  // `actions` is the complete set for the key: the loop below also checks that every action not
  // listed is unbound.
  struct Row {
    Key key;
    std::set<Action> actions;
  };
  const std::vector<Row> rows = {
      {Key::Left, {Action::Left}},
      {Key::Right, {Action::Right}},
      {Key::Down, {Action::Down}},
      {Key::Up, {Action::Up}},
      {Key::Space, {Action::Jump}},
      {Key::Z, {Action::Fire}},
      {Key::X, {Action::Fire}},
      {Key::Enter, {Action::Confirm}},
      {Key::P, {Action::Pause}},
      {Key::Escape, {Action::Back, Action::Pause}},
      {Key::A, {}},
      {Key::W, {}},
      {Key::LeftShift, {}},
      {Key::Num1, {}},
  };
  const KeyBindings b = KeyBindings::defaults();
  for (const auto& r : rows)
    for (Action a : kAllActions)
      EXPECT_EQ(b.isBound(r.key, a), r.actions.count(a) == 1) << keyName(r.key) << " / " << actionName(a);
  // The lists are compared in order, so keysFor has to give X before Z and P before Escape.
  EXPECT_EQ(b.keysFor(Action::Fire), (std::vector<Key>{Key::X, Key::Z}));
  EXPECT_EQ(b.keysFor(Action::Pause), (std::vector<Key>{Key::P, Key::Escape}));
  // actionsFor packs the actions of a key into a mask with one bit for each, which is how Escape
  // can carry two.
  EXPECT_EQ(b.actionsFor(Key::Escape), KeyBindings::bit(Action::Back) | KeyBindings::bit(Action::Pause));
  EXPECT_EQ(Input::bindings(), b);
}

TEST_F(InputTest, EscapeDrivesBackAndPauseAtOnce) {
  Input::beginFrame();
  Input::keyDown(Key::Escape);
  EXPECT_TRUE(Input::pressed(Action::Back));
  EXPECT_TRUE(Input::pressed(Action::Pause));
  EXPECT_FALSE(Input::pressed(Action::Confirm));
}

// A change of bindings takes effect at once on keys that are already down, and the difference
// shows up as ordinary press and release edges in the current frame. The steps build on each
// other, so keys left down by one block matter to the next.
TEST_F(InputTest, RebindingWhileHeldMovesTheHeldState) {
  Input::beginFrame();
  // W has no action by default, so Up is driven by this binding alone.
  Input::bind(Key::W, Action::Up);
  Input::keyDown(Key::W);
  EXPECT_TRUE(Input::pressed(Action::Up));

  // Taking the key away while it is down releases the action, not the key.
  Input::beginFrame();
  Input::unbind(Key::W, Action::Up);
  EXPECT_TRUE(Input::released(Action::Up));
  EXPECT_FALSE(Input::held(Action::Up));
  EXPECT_TRUE(Input::keyHeld(Key::W));

  // Binding a key that is already down presses the action at once.
  Input::beginFrame();
  Input::bind(Key::W, Action::Jump);
  EXPECT_TRUE(Input::pressed(Action::Jump));
  EXPECT_TRUE(Input::held(Action::Jump));

  // A whole new table: Space no longer jumps, but W still does, so nothing changes for Jump.
  Input::beginFrame();
  Input::keyDown(Key::Space);
  // This is a copy; the edits below do nothing to Input until setBindings hands the whole table
  // over.
  KeyBindings b = Input::bindings();
  b.clearKey(Key::Space);
  b.bind(Key::F, Action::Fire);
  Input::setBindings(b);
  EXPECT_FALSE(Input::released(Action::Jump));
  EXPECT_TRUE(Input::held(Action::Jump));
  // Jump was last held by W alone, so this release ends it even though Space is physically down.
  Input::keyUp(Key::W);
  EXPECT_TRUE(Input::released(Action::Jump));  // Space is held but unbound
  Input::keyDown(Key::F);
  EXPECT_TRUE(Input::pressed(Action::Fire));

  // A table without the held Enter key lets go of Confirm at once, and the defaults bring it back.
  Input::beginFrame();
  Input::keyDown(Key::Enter);
  // A new frame drops the press edge of Enter, so the later pressed check can only be met by the
  // change of table.
  Input::beginFrame();
  KeyBindings noEnter = KeyBindings::defaults();
  noEnter.clearKey(Key::Enter);
  Input::setBindings(noEnter);
  EXPECT_TRUE(Input::released(Action::Confirm));
  EXPECT_FALSE(Input::held(Action::Confirm));
  Input::setBindings(KeyBindings::defaults());
  // Released and pressed are both set in this frame: the first table let go of Confirm and the
  // second took it up again without any key event.
  EXPECT_TRUE(Input::pressed(Action::Confirm));
  EXPECT_TRUE(Input::held(Action::Confirm));
}

TEST_F(InputTest, ClearActionRemovesEveryKeyOfIt) {
  KeyBindings b = KeyBindings::defaults();
  b.clearAction(Action::Pause);
  EXPECT_TRUE(b.keysFor(Action::Pause).empty());
  EXPECT_TRUE(b.isBound(Key::Escape, Action::Back));  // the key's other action stays
  // Pause was already gone from Escape, so taking Back away leaves an empty mask.
  b.unbind(Key::Escape, Action::Back);
  EXPECT_EQ(b.actionsFor(Key::Escape), 0);
  EXPECT_NE(b, KeyBindings::defaults());
}

TEST_F(InputTest, NamesRoundTripAndAreUnique) {
  std::set<std::string> keyNames;
  // The count starts at 1, leaving out value 0; `unknown` is tested below as a name that gives no
  // key.
  for (int i = 1; i < kKeyCount; ++i) {
    const Key k = static_cast<Key>(i);
    const std::string n = keyName(k);
    // insert reports false for a name seen before, so two keys sharing a name fail here.
    EXPECT_TRUE(keyNames.insert(n).second) << n;
    EXPECT_EQ(keyFromName(n), k) << n;
  }
  std::set<std::string> actionNames;
  for (Action a : kAllActions) {
    EXPECT_TRUE(actionNames.insert(actionName(a)).second);
    EXPECT_EQ(actionFromName(actionName(a)), a);
  }
  EXPECT_STREQ(keyName(Key::Num7), "7");
  EXPECT_STREQ(keyName(Key::LeftShift), "lshift");
  EXPECT_STREQ(actionName(Action::Confirm), "confirm");
  EXPECT_FALSE(keyFromName("unknown"));
  // Names are lower case and matched exactly, so `Z` and `Jump` are refused rather than folded.
  EXPECT_FALSE(keyFromName("Z"));
  EXPECT_FALSE(keyFromName(""));
  EXPECT_FALSE(actionFromName("Jump"));
}

// ---- pointers --------------------------------------------------------------------------------------

TEST_F(InputTest, PointerQueueKeepsOrderAndCollapsesRunsOfMotion) {
  using K = PointerInput::Kind;
  Input::beginFrame();
  // The fields are kind, pointer id, x and y; the second argument says whether it was a touch. A
  // move overwrites the last entry of the queue only if that is a move of the same id, so these
  // six pushes leave five events.
  Input::pushPointer({K::Down, 1, 10, 20}, true);
  Input::pushPointer({K::Move, 1, 11, 21}, true);
  Input::pushPointer({K::Move, 1, 12, 22}, true);  // replaces the one before
  Input::pushPointer({K::Move, 2, 50, 50}, true);  // another finger: kept apart
  Input::pushPointer({K::Move, 1, 13, 23}, true);  // not adjacent to finger 1's last move
  Input::pushPointer({K::Up, 1, 13, 23}, true);
  const std::vector<PointerInput> want = {
      {K::Down, 1, 10, 20}, {K::Move, 1, 12, 22}, {K::Move, 2, 50, 50}, {K::Move, 1, 13, 23}, {K::Up, 1, 13, 23}};
  EXPECT_EQ(Input::takePointerEvents(), want);
  // Taking the events empties the queue, so a second call in the same frame gets nothing.
  EXPECT_TRUE(Input::takePointerEvents().empty());

  // What nobody takes lives one frame only.
  Input::pushPointer({K::Down, 0, 1, 1}, false);
  Input::beginFrame();
  EXPECT_TRUE(Input::takePointerEvents().empty());
}

TEST_F(InputTest, TouchHistoryFollowsPresses) {
  using K = PointerInput::Kind;
  // Two separate memories are tested: one follows the device of the latest press and can flip
  // back, the other stays set after the first touch until reset.
  EXPECT_FALSE(Input::anyTouchSeen());
  EXPECT_FALSE(Input::lastPointerWasTouch());
  Input::pushPointer({K::Down, 0, 5, 5}, false);
  EXPECT_FALSE(Input::lastPointerWasTouch());
  EXPECT_FALSE(Input::anyTouchSeen());
  Input::pushPointer({K::Down, 1, 5, 5}, true);
  EXPECT_TRUE(Input::lastPointerWasTouch());
  EXPECT_TRUE(Input::anyTouchSeen());
  Input::pushPointer({K::Move, 0, 6, 6}, false);  // mouse drift does not hide the touch controls
  EXPECT_TRUE(Input::lastPointerWasTouch());
  // A mouse press, unlike a move, does switch the latest device back to the mouse.
  Input::pushPointer({K::Down, 0, 6, 6}, false);
  EXPECT_FALSE(Input::lastPointerWasTouch());
  EXPECT_TRUE(Input::anyTouchSeen());
  Input::reset();
  EXPECT_FALSE(Input::anyTouchSeen());
}

}  // namespace
}  // namespace hq
