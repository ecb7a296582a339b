/*
 * Checks SafeEntryPath. It turns a zip entry name into a relative path with forward slashes,
 * resolving "." and ".." parts and dropping doubled and trailing slashes. It gives no value when
 * the name climbs above the target or starts with a slash, backslash or drive letter. It also
 * gives none for a name containing a colon, or for parts such as "..." or ".. ". "./" resolves to
 * an empty path, while "..a" and "b..c" are ordinary names.
 */
#include "app/startup/ZipEntryPath.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(ZipEntryPath, KeepsPathsInsideTheTargetAndRefusesTheRest) {
    struct Case {
        const char* name;
        std::optional<QString> expected;
    } cases[] = {
        {"20_Ellipse.pat", "20_Ellipse.pat"},
        {"ready/cap_0001.jpg", "ready/cap_0001.jpg"},
        {"ready/", "ready"},
        {"ready\\cap.jpg", "ready/cap.jpg"},
        {"./a//b/./c.txt", "a/b/c.txt"},
        {"a/../b.txt", "b.txt"},
        {"a/b/../../c.txt", "c.txt"},
        {"./", ""},
        {"..a/b..c.txt", "..a/b..c.txt"},
        {"../evil.txt", std::nullopt},
        {"..\\evil.txt", std::nullopt},
        {"a/../../evil.txt", std::nullopt},
        {"a\\..\\..\\evil.txt", std::nullopt},
        {"a/b/../../../evil.txt", std::nullopt},
        {"..", std::nullopt},
        {"/etc/evil.txt", std::nullopt},
        {"\\evil.txt", std::nullopt},
        {"//server/share/evil.txt", std::nullopt},
        {"C:/evil.txt", std::nullopt},
        {"C:evil.txt", std::nullopt},
        {"c:\\evil.txt", std::nullopt},
        {"file.txt:stream", std::nullopt},
        {".../evil.txt", std::nullopt},
        {".. /evil.txt", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SafeEntryPath(c.name), c.expected) << c.name;
}

} // namespace
