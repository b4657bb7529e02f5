/*
 * Builds the system description from Qt's system information, falling back from the product name
 * to the kernel type.
 */
#include "persistence/OperatingSystemText.h"

#include <QSysInfo>

namespace persistence {

QString OperatingSystemText(const QString& productName, const QString& kernelType,
                            const QString& kernelVersion) {
  QString name = productName.simplified();
  if (name.isEmpty()) name = kernelType.simplified();
  if (name.isEmpty()) return QStringLiteral("Linux xxxx");
  QString text = name;
  const QString version = kernelVersion.simplified();
  if (!version.isEmpty()) {
    const QString kernel = kernelType.simplified();
    // E.g. product "X", kernel type "linux" and version "6.1" give "X (Kernel linux 6.1)"; without
    // a version no brackets are added at all.
    text += QStringLiteral(" (Kernel ") + (kernel.isEmpty() ? QString() : kernel + u' ') + version +
            u')';
  }
  // The cut comes after the brackets are added, so a long name can lose the closing bracket.
  return text.left(kOperatingSystemTextLength);
}

QString CurrentOperatingSystemText() {
  return OperatingSystemText(QSysInfo::prettyProductName(), QSysInfo::kernelType(),
                             QSysInfo::kernelVersion());
}

}  // namespace persistence
