// Two add-in objects of the built library, each made, started, used, shut
// down and destroyed on a host thread of its own while the other thread does
// the same with its object on its own line.

#include "Velmora/host/DriverHost.h"

#include "Velmora/DisplayBytes.h"

#include "demo/HostText.h"

#include <future>
#include <thread>

namespace
{

// The host test's fixture driven by hand on one host thread. Made and
// destroyed on the test's own thread.
class ThreadHost : public DriverHostTest
{
public:
    void TestBody() override {}

    // Several lives of an object on `line`, from creation to destruction;
    // in the last one the object is shut down with its device still open.
    void run(const DisplayCase& display, Pty& line, const std::shared_future<void>& go)
    {
        go.wait();
        const int lives = 3;
        for (int life = 0; life < lives; ++life) {
            SetUp();
            if (!component)
                return;
            component->applyLocale(u"en_US");
            EXPECT_EQ("Tarn: Customer Display", call("GetDescription", std::vector<HostArgument>(7)).text(0));
            configure(line, display.commandSet, display.codeSet, display.displaySize);
            const std::string id = open();
            EXPECT_EQ("cdd#1", id);
            show(display, line, id);

            EXPECT_FALSE(call("ClearCustomerDisplay", {"cdd#9"}).succeeded);
            EXPECT_EQ(std::make_pair(int64_t(1), std::string("Wrong device Id")), lastError());
            EXPECT_TRUE(set("Speed", 19200));
            const std::string parameters = call("GetParameters", {HostArgument()}).text(0);
            EXPECT_NE(std::string::npos, parameters.find("<Group Caption=\"Connection parameters\">"));

            if (life + 1 < lives) {
                EXPECT_TRUE(call("Close", {id}).resultBool());
            }
            TearDown();
            EXPECT_EQ(nullptr, component);
        }
        EXPECT_EQ("", line.readAll(50));
    }

private:
    void show(const DisplayCase& display, Pty& line, const std::string& id)
    {
        for (int round = 0; round < 5; ++round) {
            EXPECT_TRUE(call("StringOutputOnCustomerDisplay", {id, display.text}).resultBool());
            const std::string shown = displayBytes::output(display.commandSet, display.columns, display.lines);
            EXPECT_EQ(shown, line.read(shown.size()));

            const HostCall options = call("GetOutputOptions", {id, HostArgument(), HostArgument()});
            EXPECT_EQ(display.columns, options.integer(1));

            EXPECT_TRUE(call("ClearCustomerDisplay", {id}).resultBool());
            const std::string cleared = displayBytes::clear(display.commandSet, display.columns);
            EXPECT_EQ(cleared, line.read(cleared.size()));
        }
    }
};

TEST(TwoObjectsThreadTest, TwoObjectsLiveOnTwoThreadsAtOnce)
{
    ASSERT_TRUE(library().isLoaded()) << library().error();
    // The host asks for the class names once, before it makes objects.
    EXPECT_EQ(className, utf8Text(library().getClassNames()));

    const DisplayCase displays[2] = {
        {displayBytes::Epson, 866, 0, 20, "Итого\n12,50", {"\x88\xE2\xAE\xA3\xAE", "12,50"}},
        {displayBytes::Firich, 1251, 3, 26, "Сдача\n0,50", {"\xD1\xE4\xE0\xF7\xE0", "0,50"}},
    };
    Pty lines[2];
    for (const Pty& line : lines) {
        if (!line.isOpen())
            GTEST_SKIP() << "no pseudo-terminal";
    }
    ThreadHost hosts[2];
    std::promise<void> start;
    const std::shared_future<void> go = start.get_future().share();
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] { hosts[i].run(displays[i], lines[i], go); });
    start.set_value();
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace
