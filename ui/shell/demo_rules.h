#pragma once

// What a choice in the Demo menu does. Plain rules, no widgets.

#include "model/types.h"

#include <QString>

enum class DemoStep {
    LeaveDemo,  // not a model: demo mode off, nothing else
    Nothing,    // the model already demonstrated, controls usable
    EnableOnly, // the model already demonstrated, controls off: enable rules only
    KeepDevice, // the connected model: its data is taken into demo mode
    LoadModel,  // the catalogue model with its factory parameters
};

struct DemoChoice {
    DemoStep step = DemoStep::Nothing;
    // The operator is asked first whether to leave the connected device.
    bool ask = false;
    bool operator==(const DemoChoice &) const = default;
};

// tag: the item's model type (0 or less: none). connected: the capability
// record belongs to a connected device. The question is asked only while
// that device allows set-up and the controls are usable (no job runs).
DemoChoice demoChoice(int tag, bool connected, bool demo, Word selectedType, bool setupEnable,
                      bool enabled);

// The question, for the connected model's name.
QString demoQuestionText(const QString &modelName);
