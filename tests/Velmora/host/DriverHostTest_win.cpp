// The port list that the parameter document offers, from the registry.

#include "Velmora/host/DriverHost.h"
#include "support/SerialCommValues_win.h"

#include <string>
#include <vector>

namespace
{

// The values of the Port choices in the parameter document, in order.
std::vector<std::string> portChoices(const std::string& document)
{
    std::vector<std::string> values;
    const size_t start = document.find("<Parameter Name=\"Port\"");
    const size_t tagEnd = document.find('>', start);
    // A Port tag that ends in "/>" has no items. The npos checks come first, so tagEnd - 1 is only
    // read when a tag was found.
    if (start == std::string::npos || tagEnd == std::string::npos || document[tagEnd - 1] == '/')
        return values;
    const size_t end = document.find("</Parameter>", start);
    const std::string marker = "<Item Value=\"";
    // Items are taken up to the first closing Parameter tag after Port. With none, end is npos and
    // every later Item counts. For example, <Item Value="COM3"> yields COM3.
    for (size_t at = document.find(marker, start); at < end; at = document.find(marker, at)) {
        at += marker.size();
        values.push_back(document.substr(at, document.find('"', at) - at));
    }
    return values;
}

TEST_F(DriverHostTest, PortChoicesComeFromTheSerialCommKey)
{
    SerialCommValues values;
    ASSERT_TRUE(values.hasTurn()) << "another test program kept the SERIALCOMM key";
    ASSERT_TRUE(values.isOpen());
    // The ports already offered are kept, so the test also passes on a machine with serial ports
    // of its own.
    const std::vector<std::string> before = portChoices(call("GetParameters", {HostArgument()}).text(0));
    ASSERT_TRUE(values.addText(L"VelmoraHostA", L"COM83"));
    ASSERT_TRUE(values.addText(L"VelmoraHostB", L"COM81"));
    ASSERT_TRUE(values.addText(L"VelmoraHostC", L"COM83"));

    const HostCall parameters = call("GetParameters", {HostArgument()});
    EXPECT_TRUE(parameters.resultBool());
    std::vector<std::string> expected = before;
    // Duplicates stay, in the order they were added: COM83 shows twice.
    for (const char* port : {"COM83", "COM81", "COM83"})
        expected.push_back(port);
    EXPECT_EQ(expected, portChoices(parameters.text(0)));

    values.removeAdded();
    // Once the added values are removed, the list is exactly as it was before.
    EXPECT_EQ(before, portChoices(call("GetParameters", {HostArgument()}).text(0)));
}

} // namespace
