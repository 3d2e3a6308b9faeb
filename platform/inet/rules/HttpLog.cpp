#include "HttpLog.h"

Q_LOGGING_CATEGORY(httpLog, "horoscope.http", QtWarningMsg)
