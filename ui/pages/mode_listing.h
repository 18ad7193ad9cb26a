#pragma once

// The text listing of what one user mode holds, as the mode page shows it
// line by line after a user-mode read, and the pieces of it that other pages
// share (source names in a mask, rotation names).
//
// Everything reads the capability record of the current model.

#include "model/types.h"

#include <QStringList>

struct tag_KSMRange;

class TKSM_para;

// The model's name of a source id when the mask (over the positions of the
// model's source list) allows it; "Unknown" otherwise. range is the record in
// force, here and below.
QString sourceNameInMask(const tag_KSMRange &range, Word sourceId, Word mask);

// The rotation name of a window type (its low four bits: "Normal", "H Mirror",
// "V Mirror", "H+V Mirror"); empty for any other value.
QString rotationName(Word winType);

// The colour-temperature lines of a set: "Color temperature: " and the item
// of colourTempItems at ColorTemp_Type, followed for the custom type (0) by
// the red, green and blue gains. No line for a type without an item.
QStringList colourTempLines(const TKSM_para &para, const QStringList &colourTempItems);

// The listing of one user-mode reply, one entry per line. The working copy is
// the edited set with the reply's parameters stored into it by the current
// family's numbering; the head carries the slot's name from the edited set.
// colourTempItems are the items of the colour-temperature list as the picture
// page shows them.
QStringList userModeListing(const tag_KSMRange &range, const tag_UserParameters &reply, const TKSM_para &edited,
                            const QStringList &colourTempItems);
