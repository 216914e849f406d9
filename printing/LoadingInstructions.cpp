// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoadingInstructions.h"

namespace Payquill {

LoadingInstructions loadingInstructions(int checksOnFirstForm, int firstCheckNo, int checks)
{
    const int F = checksOnFirstForm;
    QString text = QStringLiteral("Load your First Check Form with %1 blank checks beginning "
                                  "with Check No. %2 into the printer")
                       .arg(F)
                       .arg(firstCheckNo);
    if (checks > F) {
        // The checks the first sheet cannot take, three to each further sheet.
        const int sheets = (checks - F + 2) / 3;
        text += QStringLiteral("\nAdd an additional ");
        if (sheets > 1)
            text += QString::number(sheets) + u' ';
        text += QStringLiteral("Check Form");
        if (sheets > 1)
            text += u's';
    }
    return { text, F };
}

} // namespace Payquill
