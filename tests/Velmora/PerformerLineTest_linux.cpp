#include "Velmora/PerformerDesktop.h"
#include "Velmora/Size.h"
#include "core/PFailure.h"
#include "core/PString.h"
#include "support/Pty.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>

// Ports the performer opens are closed again: counted by this process's open
// file descriptors.

namespace {

int openDescriptors()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

void configure(PerformerDesktop& performer, const Pty& line)
{
    performer.setPort(PString(line.portName()));
    performer.setBaudRate(9600);
    performer.setParity(0);
    performer.setStopBits(0);
    performer.setDisplaySize(Size(20, 2));
}

} // namespace

TEST(PerformerPorts, EveryPortOpenedIsClosedAgain)
{
    Pty line;
    ASSERT_TRUE(line.isOpen());
    std::unique_ptr<PerformerDesktop> performer(new PerformerDesktop);
    configure(*performer, line);
    const int before = openDescriptors();

    // Open fails after the port opened.
    performer->setCommandSet(3);
    EXPECT_EQ(1, captureError([&] { performer->openDevice(nullptr); }).code());
    EXPECT_EQ(before, openDescriptors());
    // The device test fails after the port opened.
    EXPECT_EQ(1, captureError([&] { performer->testDevice(nullptr); }).code());
    EXPECT_EQ(before, openDescriptors());
    // A line setting the port refuses.
    performer->setBaudRate(14400);
    performer->setCommandSet(1);
    EXPECT_EQ(1, captureError([&] { performer->openDevice(nullptr); }).code());
    EXPECT_EQ(before, openDescriptors());
    performer->setBaudRate(9600);

    PString first;
    PString second;
    ASSERT_TRUE(performer->openDevice(&first));
    ASSERT_TRUE(performer->openDevice(&second));
    EXPECT_LT(before, openDescriptors());
    performer->closeDevice(first);
    performer->closeDevice(second);
    EXPECT_EQ(before, openDescriptors());

    // The performer closes what is still open when it goes.
    ASSERT_TRUE(performer->openDevice(nullptr));
    ASSERT_TRUE(performer->openDevice(nullptr));
    performer.reset();
    EXPECT_EQ(before, openDescriptors());
}
