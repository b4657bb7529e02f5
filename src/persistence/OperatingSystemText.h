#pragma once

#include <QString>

namespace persistence {

// The longest text written as the system description of a configuration file.
inline constexpr qsizetype kOperatingSystemTextLength = 80;

// The system description written into a configuration file: the product name, then the kernel
// and its version in brackets, cut to 80 characters. Without a product name the kernel type
// stands in; with nothing known at all the text is "Linux xxxx".
QString OperatingSystemText(const QString& productName, const QString& kernelType,
                            const QString& kernelVersion);

// The same for the running system.
QString CurrentOperatingSystemText();

}  // namespace persistence
