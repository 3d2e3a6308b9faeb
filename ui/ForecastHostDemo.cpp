// The demo program, the tests and the benchmarks ask the stand-in service on loopback.
#include "BuildSettings.h"
#include "Unit1.h"

const char *const TForm1::ForecastHost = HOROSCOPE_DEMO_HOST;
