/*
 * Checks the stack of handlers that answer the back key: the last one registered that is still
 * alive gets the call. The fixture puts a single BackManager in the scene, and the tests register
 * counting handlers on it, press back and compare counts and stack size. Destroyed handlers are
 * dropped during a press and not at the moment they are destroyed.
 */
#include "core/ui/BackManager.h"

#include "tests/core/UIToolkitFixture.h"

namespace {
struct Handler : engine::Component, IBackAction {
    int calls = 0;
    void OnBackAction() override { ++calls; }
};

Handler* MakeHandler(const char* name) { return engine::GameObject::Create(name)->AddComponent<Handler>(); }
}  // namespace

class BackManagerTest : public UIToolkitTest {
protected:
    BackManager* stack = engine::GameObject::Create("Globals")->AddComponent<BackManager>();
};

TEST_F(BackManagerTest, TheBackKeyCallsOnlyTheTopLiveHandlerAndDropsDestroyedOnes) {
    Handler* bottom = MakeHandler("Bottom");
    Handler* middle = MakeHandler("Middle");
    Handler* top = MakeHandler("Top");
    for (Handler* h : {bottom, middle, top}) EXPECT_TRUE(stack->RegisterObject(h));
    EXPECT_FALSE(stack->RegisterObject(top));
    EXPECT_EQ(stack->backObjects.size(), 3u);

    PressBack();
    EXPECT_EQ(top->calls, 1);
    EXPECT_EQ(middle->calls + bottom->calls, 0);
    EXPECT_EQ(stack->backObjects.size(), 3u);  // the handler stays registered

    engine::Destroy(top->gameObject());
    Frames();
    PressBack();
    EXPECT_EQ(middle->calls, 1);
    EXPECT_EQ(bottom->calls, 0);
    // The press found the destroyed top, removed it and went on to the middle handler, so three
    // entries became two.
    EXPECT_EQ(stack->backObjects.size(), 2u);

    EXPECT_TRUE(stack->UnregisterObject(middle));
    EXPECT_FALSE(stack->UnregisterObject(middle));
    PressBack();
    EXPECT_EQ(bottom->calls, 1);
}

TEST_F(BackManagerTest, OnlyDestroyedHandlersLeaveAnEmptyStackThatDoesNothing) {
    Handler* gone = MakeHandler("Gone");
    stack->RegisterObject(gone);
    engine::Destroy(gone->gameObject());
    PressBack();
    EXPECT_TRUE(stack->backObjects.empty());
    PressBack();
    EXPECT_TRUE(stack->backObjects.empty());
}
