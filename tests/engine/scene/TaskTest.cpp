/*
 * Checks when the steps of a task run by driving frames by hand and recording what ran. A task is
 * built as a chain of steps, handed to a component through StartTask, and then moves on only as
 * Frames advances the clock. The step lambdas write to locals of the test by reference, so those
 * locals must outlive the task.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Time.h"

using namespace engine;

namespace {

// An empty component: it exists only to give a task an owner whose life and visibility the tests
// can end.
class TaskOwner : public Cloneable<TaskOwner> {};

class TaskTest : public RuntimeTest {};

TEST_F(TaskTest, StepsBeforeTheFirstWaitRunAtOnceAndWaitsResumeOnALaterFrame) {
  auto* owner = SceneObject::Create("o")->AddComponent<TaskOwner>();
  std::vector<int> steps;
  std::vector<std::uint64_t> frames;
  owner->StartTask(Task()
                       .Then([&] {
                         steps.push_back(1);
                         frames.push_back(Time::FrameCount());
                       })
                       .Wait(0)
                       .Then([&] {
                         steps.push_back(2);
                         frames.push_back(Time::FrameCount());
                       })
                       .Wait(0.05f)
                       .Then([&] {
                         steps.push_back(3);
                         frames.push_back(Time::FrameCount());
                       }));
  // The first step has already run inside StartTask, with no frame passed.
  EXPECT_EQ(steps, (std::vector<int>{1}));
  Frames(1, 0.02f);
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
  Frames(2, 0.02f);
  EXPECT_EQ(steps, (std::vector<int>{1, 2})) << "0.04 s of 0.05 s waited";
  // The third frame after the wait began brings it to 0.06 s, past 0.05 s, so the last step lands
  // in frame 4.
  Frames(1, 0.02f);
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{0, 1, 4}));
}

TEST_F(TaskTest, ATaskStartedDuringAFrameDoesNotResumeInThatFrame) {
  struct Starter : Cloneable<Starter> {
    int Resumed = 0;
    void Start() override {
      StartTask(Task().Wait(0).Then([this] { ++Resumed; }));
    }
  };
  auto* s = SceneObject::Create("o")->AddComponent<Starter>();
  // A whole second passes in this frame, yet even a zero wait holds until the next one.
  Frames(1, 1.0f);
  EXPECT_EQ(s->Resumed, 0);
  Frames(1, 1.0f);
  EXPECT_EQ(s->Resumed, 1);
}

TEST_F(TaskTest, TasksEndWithTheirOwnerOrWhenItsObjectIsHidden) {
  SceneObject* a = SceneObject::Create("a");
  SceneObject* b = SceneObject::Create("b");
  int ranA = 0, ranB = 0;
  a->AddComponent<TaskOwner>()->StartTask(Task().Wait(0).Then([&] { ++ranA; }));
  b->AddComponent<TaskOwner>()->StartTask(Task().Wait(0).Then([&] { ++ranB; }));
  SceneObject::DestroyImmediate(a);
  b->SetActive(false);
  Frames(1);
  // Showing the object again must not revive its task: hiding ended it rather than paused it.
  b->SetActive(true);
  Frames(2);
  EXPECT_EQ(ranA, 0);
  EXPECT_EQ(ranB, 0);
}

TEST_F(TaskTest, EveryRepeatsUntilTheBodySaysStopAndWaitUntilPolls) {
  auto* owner = SceneObject::Create("o")->AddComponent<TaskOwner>();
  int ticks = 0;
  bool flag = false;
  bool after = false;
  // The body returns true for ticks 1 and 2 and false for 3, which ends the repetition and lets
  // the chain go on to WaitUntil.
  owner->StartTask(Task().Every(0.5f, [&] { return ++ticks < 3; }).WaitUntil([&] { return flag; }).Then([&] {
    after = true;
  }));
  // 2.5 s would leave room for more than three ticks of 0.5 s, so the count of 3 shows that the
  // body's answer stopped them.
  Frames(10, 0.25f);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(after);
  flag = true;
  Frames(1);
  EXPECT_TRUE(after);
}

TEST_F(TaskTest, WorkPostedFromAnotherThreadRunsAtTheNextFrameOnce) {
  int runs = 0;
  Runtime::PostToMainThread([&] {
    ++runs;
    Runtime::PostToMainThread([&] { ++runs; });  // posted inside a frame: waits for the next one
  });
  EXPECT_EQ(runs, 0);
  Frames(1);
  EXPECT_EQ(runs, 1);
  Frames(1);
  EXPECT_EQ(runs, 2);
  // One more frame shows that work already run is not kept in the queue.
  Frames(1);
  EXPECT_EQ(runs, 2);
}

}  // namespace
