#pragma once

#include "engine/SyntaxFault.h"
#include "press/Press.h"

#include <QString>

namespace tallywick {

// The press's and the engine's texts in the user's language, worded from the outcome's identity
// (its ending and its syntax fault), never from the English text. With no translation loaded
// each is the English text that the press itself returns.
QString CannotCalculateText();
QString SyntaxFaultText(const SyntaxFaultReport& report);

struct TranslatedBox {
    QString text;
    QString title;
};

// The box a press shows (Illegal, SyntaxError), translated; the outcome must hold a box.
TranslatedBox BoxText(const PressOutcome& outcome);

// The result box's text: a value as the press wrote it, the failure message translated.
QString ResultText(const PressOutcome& outcome);

} // namespace tallywick
