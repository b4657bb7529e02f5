#pragma once

#include <QString>

// The rules that turn what the user typed or picked into a configuration file name.

// The name with everything removed that could take a file out of its folder or hide it:
// folder separators ("/" and "\"), control characters, and leading dots (so "..", "." and
// ".name" cannot name the parent, the folder itself or a hidden file). "../../etc/x" becomes
// "etcx", "/tmp/a" becomes "tmpa"; an ordinary name comes back unchanged. Empty when nothing is
// left.
QString SafeFileName(const QString& typed);

// `name` + "." + `extension`, unless `name` already ends in "." + `extension` in any letter
// case.
QString WithExtension(const QString& name, const QString& extension);

// The name a configuration title offers for its file: the title without any of . / \ " , ;
QString FileNameOfTitle(const QString& title);
