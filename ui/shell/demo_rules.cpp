/*
 * Decides what a Demo-menu item does from the item's model type and the connection state, and
 * builds the question asked before leaving a connected device.
 */
#include "ui/shell/demo_rules.h"

#include "model/format_text.h"
#include "model/model_ops.h"
#include "model/translation.h"

DemoChoice demoChoice(int tag, bool connected, bool demo, Word selectedType, bool setupEnable,
                      bool enabled)
{
    if (tag <= 0)
        return {DemoStep::LeaveDemo, false};
    // Without a connected device or demo mode, the model is simply loaded and nothing is asked.
    if (!connected && !demo)
        return {DemoStep::LoadModel, false};
    if (demo && selectedType == tag)
        return {enabled ? DemoStep::Nothing : DemoStep::EnableOnly, false};
    // The operator is asked only when a device is connected, allows set-up, and no job is running.
    const bool ask = connected && setupEnable && enabled;
    // A connected device of the same model type keeps its data in demo mode rather than loading
    // factory parameters.
    if (connected && SameModelType(selectedType, Word(tag)))
        return {DemoStep::KeepDevice, ask};
    return {DemoStep::LoadModel, ask};
}

QString demoQuestionText(const QString &modelName)
{
    return Format(_("Connected to %s video processor. Do you want to disconnect and open "
                    "demonstration mode?"),
                  {_(modelName)});
}
