/*
 * Checks the message seam against a recording window: posts from a worker thread are queued in
 * order, a send returns the handler's answer, and a destroyed or refusing window makes posts fail.
 * Each test owns its windows, whose handles the free functions take.
 */
#include "yav_msg_sink.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(MessageSink, PostsAreRecordedAcrossThreadsAndSendsAreAnswered) {
    yavos::RecordingWindow w;
    w.SetHandler([](const yavos::RecordedMessage& m) -> intptr_t { return m.sent ? 42 : 0; });
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) EXPECT_TRUE(yavos::PostWindowMessage(w.Handle(), 1025, 0, i));
    });
    // The send runs while the worker may still be posting, so its place among the posts isn't
    // fixed.
    EXPECT_EQ(yavos::SendWindowMessage(w.Handle(), 4529, 1, 2), 42);
    t.join();
    yavos::RecordedMessage m{};
    // WaitFor takes out the oldest match, here the post with lParam 0.
    ASSERT_TRUE(w.WaitFor(1025, &m, 1000));
    EXPECT_EQ(m.lParam, 0);
    EXPECT_EQ(w.Messages().size(), 100u);  // 99 posts left plus the send
}

TEST(MessageSink, GoneOrRefusingWindowsFailPosts) {
    yavos::WindowHandle stale;
    {
        yavos::RecordingWindow w;
        // The handle outlives its window on purpose, to be tried after the scope ends.
        stale = w.Handle();
        EXPECT_TRUE(yavos::IsWindowAlive(stale));
        w.SetRefusePosts(true);
        EXPECT_FALSE(yavos::PostWindowMessage(stale, 1, 0, 0));
    }
    EXPECT_FALSE(yavos::IsWindowAlive(stale));
    EXPECT_FALSE(yavos::PostWindowMessage(stale, 1, 0, 0));
    EXPECT_EQ(yavos::SendWindowMessage(stale, 1, 0, 0), 0);
    yavos::RecordedMessage m{};
    yavos::RecordingWindow w2;
    EXPECT_FALSE(w2.WaitFor(7, &m, 20));
}

}  // namespace
