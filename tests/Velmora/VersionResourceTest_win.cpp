#include <windows.h>

#include "demo/HostSession.h"
#include "demo/HostText.h"
#include "layer/HostInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The built library: its version resource in both of its languages, and its
// four entry points reached by their plain names.

namespace
{

// Each '/' becomes '\\', and every other byte is widened through unsigned char so bytes above 0x7F
// are not sign-extended; "/tmp/v.dll" becomes "Z:\\tmp\\v.dll".
std::wstring libraryPath()
{
    // The build names the file by its Unix path; wine reaches it on drive Z.
    std::wstring path = L"Z:";
    for (const char* c = VELMORA_LIBRARY_FILE; *c; ++c)
        path.push_back(*c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*c)));
    return path;
}

// The version block of one language, copied out of the library.
std::vector<char> versionBlock(WORD language)
{
    std::vector<char> block;
    // Mapped as a data file, so none of the library's code runs; on failure the empty block makes
    // the test's assertion fail.
    HMODULE module = LoadLibraryExW(libraryPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return block;
    // Type 16 is RT_VERSION; resource 1 is looked up in the one language asked for.
    HRSRC resource = FindResourceExW(module, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), language);
    if (resource) {
        const DWORD size = SizeofResource(module, resource);
        const void* data = LockResource(LoadResource(module, resource));
        // The bytes are copied out because the locked data lives in the module's mapping, which
        // FreeLibrary releases.
        if (data && size)
            block.assign(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    }
    FreeLibrary(module);
    return block;
}

std::wstring stringValue(std::vector<char>& block, const wchar_t* name)
{
    // Both language blocks are read under the key of language 0000 and code page 04b0, the UTF-16
    // code page 1200.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\000004b0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    // A missing value yields a marker text, so the comparison fails with a readable value instead
    // of reading a null pointer.
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value)
        return L"<missing>";
    return std::wstring(static_cast<const wchar_t*>(value));
}

TEST(VersionResource, NamesTheDriverInEnglishAndRussian)
{
    struct Case
    {
        WORD language;
        const wchar_t* description;
    };
    const Case cases[] = {
        {MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL), L"Driver \"Tarn: Customer display\""},
        {MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT),
         L"\u0414\u0440\u0430\u0439\u0432\u0435\u0440 \"Tarn: \u0414\u0438\u0441\u043f\u043b\u0435\u0439 "
         L"\u043f\u043e\u043a\u0443\u043f\u0430\u0442\u0435\u043b\u044f\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::vector<char> block = versionBlock(c.language);
        ASSERT_FALSE(block.empty());

        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
        // MAKELONG takes the low word first: 3 in the high word and 0 in the low word gives 3.0,
        // and 1 with 6 gives 1.6, so the version is 3.0.1.6.
        EXPECT_EQ(MAKELONG(0, 3), fixed->dwFileVersionMS);
        EXPECT_EQ(MAKELONG(6, 1), fixed->dwFileVersionLS);
        EXPECT_EQ(fixed->dwFileVersionMS, fixed->dwProductVersionMS);
        EXPECT_EQ(fixed->dwFileVersionLS, fixed->dwProductVersionLS);

        EXPECT_EQ(std::wstring(c.description), stringValue(block, L"FileDescription"));
        EXPECT_EQ(L"3.0.1.6", stringValue(block, L"FileVersion"));
        EXPECT_EQ(L"3.0.1.6", stringValue(block, L"ProductVersion"));
        EXPECT_EQ(L"Velmora.dll", stringValue(block, L"InternalName"));
        EXPECT_EQ(L"Velmora.dll", stringValue(block, L"OriginalFilename"));
        EXPECT_EQ(L"Velmora", stringValue(block, L"ProductName"));
    }
}

// Casts the FARPROC through void* to the requested pointer type; a missing export yields null.
template <class Function>
Function entryPoint(HMODULE module, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

TEST(LibraryEntryPoints, AreReachedByTheirPlainNames)
{
    HMODULE module = LoadLibraryW(libraryPath().c_str());
    ASSERT_NE(nullptr, module);
    typedef const char16_t* (*GetClassNamesFunction)();
    typedef long (*GetClassObjectFunction)(const char16_t*, IComponentBase**);
    typedef long (*DestroyObjectFunction)(IComponentBase**);
    typedef int (*SetPlatformCapabilitiesFunction)(int);
    const auto getClassNames = entryPoint<GetClassNamesFunction>(module, "GetClassNames");
    const auto getClassObject = entryPoint<GetClassObjectFunction>(module, "GetClassObject");
    const auto destroyObject = entryPoint<DestroyObjectFunction>(module, "DestroyObject");
    const auto setPlatformCapabilities = entryPoint<SetPlatformCapabilitiesFunction>(module, "SetPlatformCapabilities");
    ASSERT_TRUE(getClassNames && getClassObject && destroyObject && setPlatformCapabilities);

    EXPECT_EQ("CustomerDisplayTarn", utf8Text(getClassNames()));
    EXPECT_EQ(1, setPlatformCapabilities(2));
    IComponentBase* component = nullptr;
    // The class-name pointer from the library itself is passed back as the name.
    getClassObject(getClassNames(), &component);
    ASSERT_NE(nullptr, component);
    {
        HostSession host(component);
        ASSERT_TRUE(host.start());
        EXPECT_EQ("3.0.1.6", host.call("Version").resultText());
        EXPECT_EQ("Tarn: Customer Display", host.call("GetDescription", std::vector<HostArgument>(7)).text(0));
        component->shutDown();
    }
    EXPECT_EQ(0, destroyObject(&component));
    EXPECT_EQ(nullptr, component);
    FreeLibrary(module);
}

} // namespace
