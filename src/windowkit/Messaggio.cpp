/*
 * Builds the small message window: a label filling a cream-backed tool window that has a title bar
 * but no other border buttons. Its size is set and it is centred once, at construction.
 */
#include "windowkit/Messaggio.h"

#include <QBoxLayout>
#include <QLabel>

#include "windowkit/WindowColours.h"
#include "windowkit/WindowPlacement.h"

namespace {
// This is the size on an 800-pixel screen; PlaceCentred scales it, so a 1024-pixel screen gives
// 332 x 56.
constexpr QSize kDesignSize(259, 44);
}

TFormMessaggio::TFormMessaggio(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Messaggio(new QLabel(this)) {
  setObjectName(QStringLiteral("FormMessaggio"));
  Messaggio->setObjectName(QStringLiteral("Messaggio"));

  QPalette colours = palette();
  colours.setColor(QPalette::Window, kCreamBackground);
  setPalette(colours);
  // Without auto-fill, the palette's Window colour set above would not be painted behind the
  // label.
  setAutoFillBackground(true);

  Messaggio->setAlignment(Qt::AlignCenter);
  Messaggio->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Messaggio);

  // This runs last, so the label and layout already exist and are scaled along with the window.
  PlaceCentred(this, kDesignSize);
}
