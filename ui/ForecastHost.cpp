// The host of the horoscope service that the program asks.
#include "BuildSettings.h"
#include "Unit1.h"

const char *const TForm1::ForecastHost = HOROSCOPE_FORECAST_HOST;
