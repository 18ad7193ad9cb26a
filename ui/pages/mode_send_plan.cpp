#include "ui/pages/mode_send_plan.h"

#include "model/translation.h"

SendPlan writePlan(Byte number, Word value, Word sign, const QString &status)
{
    SendPlan plan;
    plan.kind = SendType_KSM_WriteComPara;
    plan.form = SendForm::OneParameter;
    plan.ordinal = number;
    plan.value = value;
    plan.sign = sign;
    plan.status = status;
    return plan;
}

QString deviceFilled(const QString &translatedPattern)
{
    return textFilled(translatedPattern, _("video processor"));
}

QString numberFilled(const QString &translatedPattern, int number)
{
    QString text = translatedPattern;
    return text.replace(QLatin1String("%d"), QString::number(number));
}

QString textFilled(const QString &translatedPattern, const QString &text)
{
    // A plain replace: a text that itself holds "%s" is not expanded again.
    QString result = translatedPattern;
    return result.replace(QLatin1String("%s"), text);
}

DialogRefresh parameterDialogRefresh(TSendType sendType, bool hasData, Byte dataKind)
{
    if (!hasData)
        return DialogRefresh::None;
    if ((sendType == SendType_KSM_ReadParas || sendType == SendType_KSM_WriteComPara)
        && dataKind == 11)
        return DialogRefresh::Show;
    if (sendType == SendType_KSM_ReadBack && dataKind == 14)
        return DialogRefresh::ShowAndEnable;
    return DialogRefresh::None;
}
