#include "session/CDevicesToConnect.h"

CDevicesToConnect::CDevicesToConnect() = default;
CDevicesToConnect::~CDevicesToConnect() = default;
