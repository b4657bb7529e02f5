/*
 * Checks the operating system text. It is the product name with whitespace collapsed, plus "
 * (Kernel type version)" only when a version is given. The kernel type is used as the name when
 * the product is empty, and a fixed text is used when all three are empty. Finally the text is cut
 * to kOperatingSystemTextLength characters.
 */
#include <gtest/gtest.h>

#include "persistence/OperatingSystemText.h"

using namespace persistence;

TEST(OperatingSystemText, NameThenKernelCutToEighty) {
  struct Case {
    const char* product;
    const char* kernelType;
    const char* kernelVersion;
    const char* expected;
  };
  const Case cases[] = {
      {"Debian GNU/Linux 12 (bookworm)", "linux", "6.1.0-18-amd64",
       "Debian GNU/Linux 12 (bookworm) (Kernel linux 6.1.0-18-amd64)"},
      {"", "linux", "6.1.0", "linux (Kernel linux 6.1.0)"},
      {"Some Linux", "", "", "Some Linux"},
      {"  Some\nLinux  ", "linux", "", "Some Linux"},
      {"", "", "", "Linux xxxx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OperatingSystemText(c.product, c.kernelType, c.kernelVersion),
              QString::fromUtf8(c.expected));
  }
  // A 120-character name already passes the limit, so the kernel part is cut off entirely.
  const QString longName(120, u'x');
  const QString cut = OperatingSystemText(longName, "linux", "6.1");
  EXPECT_EQ(cut.size(), kOperatingSystemTextLength);
  EXPECT_EQ(cut, longName.left(kOperatingSystemTextLength));
  const QString current = CurrentOperatingSystemText();
  EXPECT_FALSE(current.isEmpty());
  EXPECT_LE(current.size(), kOperatingSystemTextLength);
}
