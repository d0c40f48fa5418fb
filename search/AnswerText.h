#pragma once

#include "i18n/PressTexts.h"
#include "search/Answer.h"

#include <QString>

namespace tallywick::search {

// An answer's text as the desktop shows it: the value, or the failure in the user's language.
inline QString AnswerText(const Answer& answer) {
    return answer.hasValue ? QString::fromStdString(answer.text) : CannotCalculateText();
}

} // namespace tallywick::search
