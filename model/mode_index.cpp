/*
 * Scans ModeTypes in order and reports the first row whose ModeNum matches.
 */
#include "model/mode_index.h"

#include "model/tables.h"

bool ModeIndex(Word modeNumber, Word &index)
{
    for (std::size_t row = 0; row < ModeTypes.size(); ++row) {
        if (ModeTypes[row].ModeNum == modeNumber) {
            index = static_cast<Word>(row);
            return true;
        }
    }
    return false;
}
