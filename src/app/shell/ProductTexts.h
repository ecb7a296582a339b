#pragma once
// The product's own texts shown by the desktop windows.

#include <QString>

namespace ProductTexts {
inline const QString Name = QStringLiteral("Verlanto");
inline const QString Version = QStringLiteral("V20.2");
inline const QString MainCaption = QStringLiteral("Verlanto Standard V20.2");
// The start screen's "Version Info".
inline const QString StartDate = QStringLiteral("Feb. 2020");
inline const QString StartLine1 = QStringLiteral("Mosaic Design Toolkit.");
inline const QString StartLine2 = QStringLiteral("Easy to use. Fast render.");
// The about window.
inline const QString AboutVersion = QStringLiteral("Version  V20.2");
inline const QString AboutReleased = QStringLiteral("Released Feb.2019");
} // namespace ProductTexts
