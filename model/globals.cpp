#include "model/globals.h"

#include "model/json_values.h"
#include "model/ksm_data.h"

tag_SysParameter SystemSettings;

QStringList SerialPortNames;
Ttag_adapterInfos WiredAdapters;
Ttag_adapterInfos WirelessAdapters;

QString ExeDir;
QString SettingsPath;
QString FirmwareDir;

nlohmann::ordered_json SettingsJson;

Word SelectedModelType = 0;
bool DemoMode = false;


QString VersionText;
