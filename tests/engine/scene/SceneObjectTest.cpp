/*
 * Checks the life of scene objects and their components: when hooks run, how destruction, cloning,
 * lookups and scene changes behave. Small components defined here write each hook they receive
 * into one shared list, and the tests compare that list as a whole, so a missing, extra or
 * misplaced call fails. Tests advance time with Frames and clear the list between steps to look at
 * one step alone. Work that is deferred, such as Destroy or Load, shows only after the next frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "TestSupport.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

// Shared by all recorders whatever their object, which is what lets a test see the order of calls
// between objects.
std::vector<std::string> g_calls;

// Records every hook it receives, tagged with its label.
class Recorder : public Cloneable<Recorder> {
 public:
  // The default label is needed by Sub, whose implicit constructor passes nothing.
  explicit Recorder(std::string label = "") : Label(std::move(label)) {}
  std::string Label;
  void Awake() override { g_calls.push_back(Label + ".Awake"); }
  void OnEnable() override { g_calls.push_back(Label + ".OnEnable"); }
  void Start() override { g_calls.push_back(Label + ".Start"); }
  void Update() override { g_calls.push_back(Label + ".Update"); }
  void OnDisable() override { g_calls.push_back(Label + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(Label + ".OnDestroy"); }
};

// Holds references to an object and a component, to check that clones remap them.
class Linker : public Cloneable<Linker> {
 public:
  Handle<SceneObject> Target;
  Handle<Recorder> TargetComponent;
  // Shows both ways to remap: a component handle is handed to the map whole, an object handle is
  // looked up and replaced only if a copy was found. What lies outside the cloned subtree has no
  // copy, so its handle stays as it was. The cast holds because the copy of a SceneObject is a
  // SceneObject.
  void RemapReferences(const CloneMap& map) override {
    map.Remap(TargetComponent);
    if (SceneObject* t = Target.Get()) {
      if (Object* copy = map.Find(t)) Target = static_cast<SceneObject*>(copy);
    }
  }
};

class SceneObjectTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Cleared after the base class has set up, so hooks that step may set off are not counted in
    // the test.
    g_calls.clear();
  }
};

TEST_F(SceneObjectTest, LifecycleRunsInOrderAndStartWaitsForTheFirstFrame) {
  SceneObject* o = SceneObject::Create("o");
  o->AddComponent<Recorder>("a");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  Frames(2);
  // Start comes in the first frame, just before that frame's Update, so two frames give one Start
  // and two Updates.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
  g_calls.clear();
  o->SetActive(false);
  Frames(1);
  o->SetActive(true);
  Frames(1);
  // Showing the object again repeats OnEnable but neither Awake nor Start, and the hidden frame
  // adds no Update.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update"}));
  g_calls.clear();
  SceneObject::Destroy(o);
  EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
  Frames(1);
  // An object marked for destruction still gets its Update in that frame, and is disabled before
  // it is destroyed.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneObjectTest, HiddenObjectsGetNoHooksUntilShown) {
  SceneObject* parent = SceneObject::Create("p");
  parent->SetActive(false);
  SceneObject* child = SceneObject::Create("c", parent);
  child->AddComponent<Recorder>("c");
  Frames(2);
  EXPECT_TRUE(g_calls.empty());
  // Awake too was held back when the component was added under a hidden parent, so all four hooks
  // are still to come.
  parent->SetActive(true);
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(SceneObjectTest, HandlesSeeImmediateAndDeferredDestruction) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  Handle<SceneObject> ha = a;
  Handle<Recorder> hb = b->AddComponent<Recorder>("b");
  SceneObject::Destroy(a);
  EXPECT_TRUE(ha) << "still there until the frame ends";
  Frames(1);
  EXPECT_FALSE(ha);
  EXPECT_TRUE(ha.IsDestroyed());
  SceneObject::DestroyImmediate(b);
  EXPECT_FALSE(hb);
  // Neither kind of destruction leaves a root behind in the scene's list.
  EXPECT_EQ(SceneManager::Active()->Roots().size(), 0u);
  Handle<SceneObject> never;
  // A handle that was never set is empty but not destroyed; only one that once pointed at
  // something can be.
  EXPECT_FALSE(never.IsDestroyed());
}

TEST_F(SceneObjectTest, ImmediateDestructionInsideAFrameIsSafeForLaterComponents) {
  // A component that destroys its neighbour during Update: the neighbour must not be updated afterwards.
  struct Killer : Cloneable<Killer> {
    SceneObject* Victim = nullptr;
    void Update() override {
      if (Victim) SceneObject::DestroyImmediate(Victim);
      // Victim is a plain pointer and dangles once the object is gone, so it is dropped to keep a
      // later Update from destroying it again.
      Victim = nullptr;
    }
  };
  SceneObject* k = SceneObject::Create("k");
  SceneObject* v = SceneObject::Create("v");
  v->AddComponent<Recorder>("v");
  // This frame lets v start, so that in the next one it would be due an Update and nothing else.
  Frames(1);
  g_calls.clear();
  k->AddComponent<Killer>()->Victim = v;
  Frames(1);  // Killer comes first in the hierarchy, so v dies before its turn
  EXPECT_EQ(g_calls, (std::vector<std::string>{"v.OnDisable", "v.OnDestroy"}));
}

TEST_F(SceneObjectTest, CloneCopiesTheSubtreeAndRemapsInnerReferences) {
  SceneObject* outside = SceneObject::Create("outside");
  auto* outsideRecorder = outside->AddComponent<Recorder>("out");
  SceneObject* model = SceneObject::Create("model");
  // The model is hidden before anything is added to it, and the copy takes over that state, as
  // checked at the end.
  model->SetActive(false);
  SceneObject* inner = SceneObject::Create("inner", model);
  auto* innerRecorder = inner->AddComponent<Recorder>("in");
  auto* link = model->AddComponent<Linker>();
  link->Target = inner;
  link->TargetComponent = innerRecorder;
  // The inner object links out of the subtree while the model's own link points into it, so one
  // clone covers both the handles that must change and those that must not.
  auto* outerLink = inner->AddComponent<Linker>();
  outerLink->Target = outside;
  outerLink->TargetComponent = outsideRecorder;
  model->Transform().SetLocalPosition(10, 20);

  SceneObject* copy = SceneObject::Instantiate(*model, nullptr);
  ASSERT_NE(copy, model);
  ASSERT_EQ(copy->ChildCount(), 1u);
  SceneObject* copiedInner = copy->Child(0);
  auto* copiedLink = copy->GetComponent<Linker>();
  EXPECT_EQ(copiedLink->Target.Get(), copiedInner);
  EXPECT_EQ(copiedLink->TargetComponent.Get(), copiedInner->GetComponent<Recorder>());
  EXPECT_NE(copiedLink->TargetComponent.Get(), innerRecorder);
  // References that leave the subtree keep pointing at the original.
  EXPECT_EQ(copiedInner->GetComponent<Linker>()->TargetComponent.Get(), outsideRecorder);
  EXPECT_EQ(copy->Transform().LocalPosition(), (Vector3{10, 20, 0}));
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copiedInner->GetComponent<Recorder>()->Label, "in");
}

TEST_F(SceneObjectTest, LookupsFindOnSelfThenDepthFirstAmongActiveDescendants) {
  SceneObject* root = SceneObject::Create("root");
  SceneObject* hidden = SceneObject::Create("hidden", root);
  hidden->AddComponent<Recorder>("hidden");
  hidden->SetActive(false);
  SceneObject* a = SceneObject::Create("a", root);
  SceneObject* a1 = SceneObject::Create("a1", a);
  a1->AddComponent<Recorder>("a1");
  SceneObject::Create("b", root)->AddComponent<Recorder>("b");
  // The hidden child comes first under the root, so it wins as soon as inactive objects are
  // included. Otherwise a1 is found before b, although b is nearer to the root, because the whole
  // branch of a is searched first.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>()->Label, "a1");
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true)->Label, "hidden");
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
  // A path given to an object starts at its children, while one given to the scene manager starts
  // with the name of a root.
  EXPECT_EQ(root->Find("a/a1"), a1);
  EXPECT_EQ(SceneManager::Find("root/a/a1"), a1);
  EXPECT_EQ(a1->Path(), "root/a/a1");
  EXPECT_EQ(root->Find("a/zz"), nullptr);
}

// Bases for a component that is two things at once, with its Component part not first in the object.
class Tagged {
 public:
  // The virtual destructor makes this a polymorphic type, which a dynamic_cast starting from a
  // Tagged needs.
  virtual ~Tagged() = default;
  int Tag = 7;
};
class Counter : public Cloneable<Counter> {
 public:
  int Count = 0;
};
// With Tagged as the first base, the Component part does not start where the object does, so a
// cast that kept the address unchanged would give a wrong pointer.
class TaggedCounter : public Tagged, public Counter {};
// A kind of its own that is still a Recorder: comparing exact types would miss it.
class Sub : public Recorder {};

TEST_F(SceneObjectTest, AComponentAsATypeIsWhatDynamicCastSaysForEachKindAndEachTimeAsked) {
  SceneObject* o = SceneObject::Create("o");
  std::vector<Component*> components{o->AddComponent<Recorder>("r"), o->AddComponent<Sub>(),
                                     o->AddComponent<Linker>(), o->AddComponent<TaggedCounter>()};
  // Twice: the second answer comes from what the first remembered.
  for (int round = 0; round < 2; ++round) {
    for (Component* c : components) {
      SCOPED_TRACE(testing::Message() << "component " << typeid(*c).name() << ", round " << round);
      // For most pairs the right answer is null, so a remembered "no" is checked as much as a
      // remembered "yes".
      EXPECT_EQ(ComponentAs<Recorder>(c), dynamic_cast<Recorder*>(c));
      EXPECT_EQ(ComponentAs<Sub>(c), dynamic_cast<Sub*>(c));
      EXPECT_EQ(ComponentAs<const Linker>(c), dynamic_cast<const Linker*>(c));
      EXPECT_EQ(ComponentAs<Counter>(c), dynamic_cast<Counter*>(c));
    }
  }
  // Found through the part of it that is a component, wherever that part lies in it.
  auto* both = static_cast<TaggedCounter*>(components[3]);
  EXPECT_EQ(o->GetComponent<Counter>(), static_cast<Counter*>(both));
  EXPECT_EQ(o->GetComponent<TaggedCounter>(), both);
  // Tagged is no Component itself, so it can be reached only across the object from its Component
  // part; reading the value shows that the pointer arrived at the right place.
  EXPECT_EQ(o->GetComponent<Tagged>()->Tag, 7);
  EXPECT_EQ(o->GetComponent<Sub>(), components[1]);
  // The first that is a Recorder, a kind derived from it once the first is gone.
  EXPECT_EQ(o->GetComponent<Recorder>(), components[0]);
  // From here on components[0] points at a destroyed component and must not be used again.
  o->DestroyComponentImmediate(components[0]);
  EXPECT_EQ(o->GetComponent<Recorder>(), components[1]);
}

TEST_F(SceneObjectTest, ReparentingUnderADescendantIsRefused) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b", a);
  // Accepting this would close a loop in which each object is the other's parent. The refusal
  // leaves both links as they were and logs one error.
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(b->Parent(), a);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

TEST_F(SceneObjectTest, SceneChangeKeepsPersistentObjectsOnly) {
  SceneManager::Register("One", [](Scene& s) { s.CreateRoot("local")->AddComponent<Recorder>("local"); });
  SceneManager::Register("Two", [](Scene& s) { s.CreateRoot("two"); });
  SceneManager::LoadNow("One");
  // Created after the load, so it begins as a root of scene "One" and would go with it if it were
  // not marked persistent.
  SceneObject* keeper = SceneObject::Create("keeper");
  keeper->AddComponent<Recorder>("keep");
  keeper->MarkPersistent();
  Handle<SceneObject> local = SceneManager::Find("local");
  ASSERT_TRUE(local);
  Frames(1);
  g_calls.clear();
  SceneManager::Load("Two");
  EXPECT_EQ(SceneManager::ActiveName(), "One") << "the change waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveName(), "Two");
  EXPECT_FALSE(local);
  EXPECT_NE(SceneManager::Find("keeper"), nullptr);
  // Both objects still get the frame in which the change was asked for, and the keeper is neither
  // disabled nor destroyed. Its Update comes first although it was created after "local".
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"keep.Update", "local.Update", "local.OnDisable", "local.OnDestroy"}));
}

// Builds roots "a", "b" and "c" in that order; the Awake of "b" moves one of them to the persistent scene or
// destroys it. Every root still in a scene must have come alive, however the list shifted under the build.
TEST_F(SceneObjectTest, AnAwakeThatMovesOrDestroysARootLeavesNoLaterRootAsleep) {
  struct Mover : Cloneable<Mover> {
    std::string Target;
    bool Destroy = false;
    void Awake() override {
      // Written down before anything is moved or destroyed, so that hooks set off by that follow
      // it in the list. This component logs only its Awake, hence no other "b" entries.
      g_calls.push_back("b.Awake");
      SceneObject* target = SceneManager::Find(Target);
      // A name that finds nothing makes the mover act on its own root.
      if (!target) target = &Owner();
      if (Destroy) {
        // Removing "a" while "b" wakes at index 1 slides "c" from index 2 to index 1, so a build
        // that simply went on to index 2 would pass it by.
        SceneObject::DestroyImmediate(target);
      } else {
        target->MarkPersistent();
      }
    }
  };
  struct Case {
    const char* name;
    const char* target;
    bool destroy;
    std::vector<std::string> awake;
  };
  const Case cases[] = {
      {"an earlier root made persistent", "a", false, {"a.Awake", "b.Awake", "c.Awake"}},
      {"itself made persistent", "b", false, {"a.Awake", "b.Awake", "c.Awake"}},
      {"a later root made persistent", "c", false, {"a.Awake", "b.Awake", "c.Awake"}},
      {"an earlier root destroyed",
       "a",
       true,
       {"a.Awake", "b.Awake", "a.OnDisable", "a.OnDestroy", "c.Awake"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Persistent roots outlive a scene change, so without a reset those of one case would be found
    // by the next. The list is cleared afterwards, in case the reset itself runs hooks.
    Runtime::Reset();
    g_calls.clear();
    // Holding the case by reference is enough because the builder runs inside LoadNow, within the
    // same turn of the loop.
    SceneManager::Register("S", [&c](Scene& s) {
      s.CreateRoot("a")->AddComponent<Recorder>("a");
      auto* mover = s.CreateRoot("b")->AddComponent<Mover>();
      mover->Target = c.target;
      mover->Destroy = c.destroy;
      s.CreateRoot("c")->AddComponent<Recorder>("c");
    });
    SceneManager::LoadNow("S");
    std::vector<std::string> awake;
    for (const std::string& call : g_calls) {
      // OnEnable calls are left out to keep the expected lists short; the OnDisable and OnDestroy
      // of a destroyed root stay in.
      if (call.find(".OnEnable") == std::string::npos) awake.push_back(call);
    }
    EXPECT_EQ(awake, c.awake);
    Frames(1);
    const bool cUpdated = std::find(g_calls.begin(), g_calls.end(), "c.Update") != g_calls.end();
    EXPECT_TRUE(cUpdated) << "the last root gets its frames";
  }
}

TEST_F(SceneObjectTest, BuilderFieldsAreSetBeforeAwake) {
  struct Configured : Cloneable<Configured> {
    int Value = 0;
    // Starts at -1 to tell the failures apart: -1 means Awake never ran, 0 that it ran before the
    // builder set the value.
    int SeenInAwake = -1;
    void Awake() override { SeenInAwake = Value; }
  };
  Configured* seen = nullptr;
  SceneManager::Register("S", [&seen](Scene& s) {
    // On a live object AddComponent calls Awake at once, as the first test shows. Inside a scene
    // builder it waits until the builder is done, which is why the field can be set on the next
    // line.
    seen = s.CreateRoot("o")->AddComponent<Configured>();
    seen->Value = 7;
  });
  SceneManager::LoadNow("S");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->SeenInAwake, 7);
}

TEST_F(SceneObjectTest, LoadingAnUnknownSceneLogsAndKeepsTheCurrentOne) {
  SceneManager::Register("A", [](Scene& s) { s.CreateRoot("a"); });
  SceneManager::LoadNow("A");
  SceneManager::Load("Nope");
  // A valid load would take effect at the end of this frame, so only after it does the unchanged
  // scene name prove anything.
  Frames(1);
  EXPECT_EQ(SceneManager::ActiveName(), "A");
  EXPECT_EQ(Log::Count(LogLevel::Error, "Scene Nope is not registered"), 1);
}

}  // namespace
