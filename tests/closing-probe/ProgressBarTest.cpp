#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tools/closing-probe/ProgressBar.h"

namespace kit::probe {
namespace {

TEST(ProgressBar, ALineShowsTheLabelTheBarTheShareAndTheCounts) {
    EXPECT_EQ(ProgressBar::line("probe", 0, 8, 4), "probe [....]   0%  0/8");
    EXPECT_EQ(ProgressBar::line("probe", 3, 8, 4), "probe [#...]  37%  3/8");
    EXPECT_EQ(ProgressBar::line("probe", 8, 8, 4), "probe [####] 100%  8/8");
    EXPECT_EQ(ProgressBar::line("probe", 0, 0, 4), "probe [####] 100%  0/0");
}

std::string readAll(int descriptor) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(descriptor, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    return text;
}

TEST(ProgressBar, DrawsOnATerminalAndClearsItsLineAtTheEnd) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    std::FILE* terminal = std::fopen(ptsname(master), "w");
    ASSERT_TRUE(terminal);
    {
        ProgressBar bar(terminal, "probe");
        EXPECT_TRUE(bar.shown());
        bar.update(1, 2);
        bar.update(2, 2);
    }
    std::fclose(terminal);
    fcntl(master, F_SETFL, O_NONBLOCK);
    const std::string drawn = readAll(master);
    close(master);
    const std::string last = ProgressBar::line("probe", 2, 2, 30);
    EXPECT_NE(drawn.find("\r" + ProgressBar::line("probe", 1, 2, 30)), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("\r" + last), std::string::npos) << "the end is always drawn";
    EXPECT_TRUE(drawn.ends_with("\r" + std::string(last.size(), ' ') + "\r")) << drawn;
}

TEST(ProgressBar, DrawsNothingWhereItsStreamIsNoTerminal) {
    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    {
        ProgressBar bar(file, "probe");
        EXPECT_FALSE(bar.shown());
        bar.update(1, 2);
    }
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);
}

}  // namespace
}  // namespace kit::probe
