// Run against a class path where the host classes are missing, or have none of the methods
// with the expected signatures: every call is skipped quietly.

#include "platform/host/JniHost.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "jni/JavaVm.h"

namespace {

// Same checks after each test as with a real host, but the log must be empty too: a missing class
// or method is an expected state and not worth a line.
class JniHostWithoutHostTest : public testing::Test {
protected:
    void SetUp() override {
        ink::LogBuffer::setEchoToStderr(false);
        ink::LogBuffer::clear();
    }

    void TearDown() override {
        EXPECT_FALSE(jnitest::env()->ExceptionCheck()) << "a Java exception was left pending";
        EXPECT_TRUE(ink::LogBuffer::lines().empty()) << ink::LogBuffer::lines().front();
        EXPECT_EQ(jnitest::vmOutput().find("WARNING"), std::string::npos) << jnitest::vmOutput();
    }

    JniHost host;
};

TEST_F(JniHostWithoutHostTest, TheVmIsRealAndRunning) {
    // An assertion, because without a VM the other tests would see defaults for a different reason
    // than missing classes.
    ASSERT_NE(JniHost::javaVM(), nullptr);
    EXPECT_NE(jnitest::callStaticString("java/lang/System", "getProperty", "java.vm.name").find("VM"), std::string::npos)
        << "expected the name of a real VM";
}

TEST_F(JniHostWithoutHostTest, GettersGiveTheirDefaults) {
    EXPECT_EQ(host.getInt("launchCount", 0), 0);
    // A second default per type shows that the caller's value comes back and not a fixed zero.
    EXPECT_EQ(host.getInt("launchCount", 7), 7);
    EXPECT_EQ(host.getFloat("musicVolume", 0.0f), 0.0f);
    EXPECT_EQ(host.getFloat("musicVolume", 0.5f), 0.5f);
    EXPECT_EQ(host.getString("character0", ""), "");
    EXPECT_EQ(host.getString("character0", "fallback"), "fallback");
    EXPECT_FALSE(host.getBool("hasReviewed", false));
    EXPECT_TRUE(host.getBool("hasReviewed", true));
    EXPECT_FALSE(host.contains("hasReviewed"));
}

TEST_F(JniHostWithoutHostTest, SettersAndActivityCallsDoNothing) {
    host.setInt("launchCount", 3);
    host.setFloat("musicVolume", 0.5f);
    host.setString("character0", "<slot/>");
    host.setBool("hasReviewed", true);
    host.remove("launchCount");
    host.updateTopScoreLeaderboard(1, 99);
    host.showLeaderBoard();
    host.showFBPage();
    host.showAppPage();
    host.showKeyboard(true);
    // The 3 set above went nowhere, so the default 0 is what comes back.
    EXPECT_EQ(host.getInt("launchCount", 0), 0);
    EXPECT_FALSE(host.contains("character0"));
}

TEST_F(JniHostWithoutHostTest, WithoutAVmEveryCallIsSkipped) {
    // The VM pointer is static and shared by the whole process, so it is remembered here and put
    // back at the end. The checks between are EXPECT and not ASSERT: an early return would leave
    // later tests without a VM.
    JavaVM* vm = JniHost::javaVM();
    JniHost::setJavaVM(nullptr);
    EXPECT_EQ(host.getInt("launchCount", 4), 4);
    EXPECT_EQ(host.getString("character0", "none"), "none");
    host.setBool("hasReviewed", true);
    host.showAppPage();
    EXPECT_FALSE(host.contains("hasReviewed"));
    JniHost::setJavaVM(vm);
}

}  // namespace
