// An enabled alert as the settings dialog would save it, for the alert tests.
#pragma once
#include <string>

#include "alertfile.h"

namespace alerttest {

inline trade::CAlertSetup Alert(const std::string& symbol, const std::string& condition, const std::string& price,
                                const std::string& repeat = "1", const std::string& used = "1") {
    trade::CAlertSetup a;
    a.used = used;
    a.alertType = "声音报警";
    a.symbol = symbol;
    a.condition = condition;
    a.price = price;
    a.exec = "弹出提示";
    a.holdTime = "10秒";
    a.repeatTimes = repeat;
    return a;
}

}  // namespace alerttest
