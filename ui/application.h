#pragma once

// What the whole application needs around its window, the same for the program, its tests and
// its benchmarks.

#include <QFont>
#include <QString>

class QLocale;
class QScreen;

namespace shuntline::ui {

// The one font family that the layout names, for every text of the program; fontconfig maps
// it to a metric-compatible face where Arial itself is missing.
[[nodiscard]] QString fontFamily();
// That family with the given character height in logical pixels.
[[nodiscard]] QFont fontOfHeight(int pixelHeight);
// The logical resolution that the layout meets on a screen; the design resolution without one.
[[nodiscard]] int pixelsPerInchOf(const QScreen* screen);

// Before the application object exists: whole device pixel ratios only, so that a 120-dpi screen
// stays 120 dpi at ratio 1 and the layout meets the screen it was made for unscaled; where the
// desktop sets Qt's screen scale factors, those factors alone.
void prepareApplication();

// Qt's translations for the locale, where they are installed; whether they were. Where none is,
// nothing changes and nothing is said.
[[nodiscard]] bool loadQtTranslations(const QLocale& locale);

// Once it exists, before the window is made: the window's style, Qt's translations for the user's locale, the window
// icon, the desktop entry's name, and the window font on the primary screen as the default, so
// that no text is ever laid out in another font first (the text panel lays out its empty document
// as it is made) and dialogs match.
void setUpApplication();

} // namespace shuntline::ui
