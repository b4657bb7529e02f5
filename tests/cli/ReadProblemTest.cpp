/*
 * Checks that ReadProblem turns each set of file facts into its own refusal text. The cases are a
 * missing file, a folder, an unreadable file, and one larger than ConfigContainer::kMaxFileSize.
 * The rest are a file with the expected header but not readable as a configuration, and files with
 * another header or none.
 */
#include <gtest/gtest.h>

#include "cli/ReadProblem.h"
#include "persistence/ConfigContainer.h"

using namespace configcli;

TEST(ReadProblemTest, EachRefusedFileGetsItsOwnReason) {
  const struct {
    FileFacts facts;
    const char* reason;
  } cases[] = {
      {{false, false, false, 0, {}}, "no such file"},
      {{true, true, false, 4096, {}}, "is a folder, not a file"},
      {{true, false, false, 100, {}}, "cannot be read (permission denied)"},
      {{true, false, true, ConfigContainer::kMaxFileSize + 1, "ENCRYPTED_MLTP_FILE"},
       "too large for a configuration file"},
      {{true, false, true, 900, "ENCRYPTED_MLTP_FILE"},
       "damaged, cut short or made with another pass phrase"},
      {{true, false, true, 12, "[Generale]\r\n"}, "not a configuration file"},
      {{true, false, true, 0, {}}, "not a configuration file"},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE labels any failure with the expected reason, so a failing case can be told
    // apart from the others.
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(ReadProblem(c.facts), QString::fromLatin1(c.reason));
  }
}
