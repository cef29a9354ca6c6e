// Running tweens must not allocate per frame. This file replaces the global allocator of the
// test program with a counting one; it counts only inside the measured block.
#include "platform/core/game_object.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui_test_support.hpp"

#include <cstdlib>
#include <new>

// GCC cannot see that the replaced new and delete below are a matching pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
bool g_counting = false;
long g_allocations = 0;

// Every plain form is replaced together so that each delete meets its own new.
void* countedAllocate(std::size_t size) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(std::size_t size) {
    if (void* p = countedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = countedAllocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace swish {
namespace {

using TweenAllocationTest = testing::UiTest;

TEST_F(TweenAllocationTest, TickingRunningTweensAllocatesNothing) {
    for (int i = 0; i < 20; ++i) {
        GameObject& obj = GameObject::create("Obj" + std::to_string(i));
        Image& image = obj.addComponent<Image>();
        RectTransform& rt = obj.addComponent<RectTransform>();
        Tweens::moveLocal(obj, Vec3(float(i), 2, 0), 0.3f).setLoops(-1, LoopType::Yoyo);
        Tweens::scale(obj, 2.0f, 0.25f).setLoops(-1, LoopType::Incremental).setDelay(0.1f);
        Tweens::fade(image, 0, 0.4f).setLoops(-1).setUpdate(true).onUpdate([] {});
        Tweens::anchorPosX(rt, 100, 0.2f).setLoops(-1).setEase(Ease::OutElastic);
        Tweens::shakeRotation(obj, 0.5f, Vec3(0, 0, 2)).setLoops(-1);
        Sequence seq = Tweens::sequence();
        seq.append(Tweens::fill(image, 1, 0.2f))
            .appendInterval(0.1f)
            .appendCallback([] {})
            .setLoops(-1);
    }
    Tweens::delayedCall(100, [] {});
    Tweens::tick(0.016f, 0.016f); // starts every tween
    const int running = Tweens::activeCount();

    g_allocations = 0;
    g_counting = true;
    for (int frame = 0; frame < 200; ++frame)
        Tweens::tick(0.016f, 0.016f);
    g_counting = false;

    EXPECT_EQ(g_allocations, 0);
    EXPECT_EQ(Tweens::activeCount(), running) << "a looping tween ended";

    // The counter itself works: making a tween does allocate.
    g_counting = true;
    Tweens::delayedCall(1, [big = std::string(64, 'x')] {});
    g_counting = false;
    EXPECT_GT(g_allocations, 0);
}

} // namespace
} // namespace swish
