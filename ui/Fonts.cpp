#include "ui/Fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace tallywick {
namespace {

// The first of family and its substitutes that is installed, or family itself when none is.
// Asking Qt for a face it has makes it load that face at once; asking for a missing one makes it
// have fontconfig sort every installed font first, which costs the start-up about a millisecond.
QString InstalledFamily(const QString& family) {
    QStringList installed = QFontDatabase::families();
    for (QString& name : installed) {
        if (const qsizetype foundry = name.indexOf(QLatin1String(" [")); foundry >= 0) {
            name.truncate(foundry); // "Family [Foundry]"
        }
    }
    const QStringList candidates = QStringList{family} + QFont::substitutes(family);
    for (const QString& candidate : candidates) {
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            return candidate;
        }
    }
    return family;
}

enum class Weight { Normal, Bold };

// The one way the window's fonts are made; a normal weight is left unset, for the widget to
// inherit as before.
QFont MakeFont(const QString& family, qreal pointSize, QFont::StyleHint hint,
               Weight weight = Weight::Normal) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    if (weight == Weight::Bold) {
        font.setBold(true);
    }
    font.setStyleHint(hint);
    return font;
}

} // namespace

void InsertFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")});
    // Arabic prose in the sans face's own height: the face has no Arabic letters, and the
    // fallback fontconfig offers first reaches lower than the window's 13-pixel labels.
    for (const QString& sans : {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}) {
        QFont::insertSubstitution(sans, QStringLiteral("Noto Sans Arabic"));
    }
    // The old bitmap sans face is close in size to Arial at 8.25 points.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans")});
}

QFont ArialFont(qreal pointSize) {
    static const QString family = InstalledFamily(QStringLiteral("Arial"));
    return MakeFont(family, pointSize, QFont::SansSerif);
}

QFont EntryFont() {
    static const QString family = InstalledFamily(QStringLiteral("MS Sans Serif"));
    return MakeFont(family, 8.25, QFont::SansSerif);
}

QFont TitleFont() {
    static const QString family = InstalledFamily(QStringLiteral("Times New Roman"));
    return MakeFont(family, 15.75, QFont::Serif, Weight::Bold);
}

} // namespace tallywick
