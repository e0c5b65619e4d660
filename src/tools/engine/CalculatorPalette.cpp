#include "tools/engine/CalculatorPalette.h"

#include <array>

namespace {

using B = TCalcPaletteButton;

constexpr std::array kBasic = {
    B{"+", "加"},
    B{"-", "减"},
    B{"*", "乘"},
    B{"/", "除"},
    B{"%", "模数"},
    B{"**", "乘方"},
    B{"%%", "百分比"},
    B{"deg", "度转换", brFunction},
    B{"rad", "弧度转换", brFunction},
    B{"(", "左括号"},
    B{")", "右括号"},
};

// The engine's cotangent is "cotan"; it has no hyperbolic cotangent, so that button
// writes the reciprocal of the hyperbolic tangent.
constexpr std::array kTrigonometric = {
    B{"sin", "正弦", brFunction},    B{"cos", "余弦", brFunction},
    B{"tan", "切线", brFunction},    B{"cotg", "双曲余切", brFunction, "cotan"},
    B{"asin", "反正弦", brFunction}, B{"acos", "反余弦", brFunction},
    B{"atan", "反正切", brFunction},
};

constexpr std::array kHyperbolic = {
    B{"sinh", "双曲正弦", brFunction},    B{"cosh", "双曲余弦", brFunction},
    B{"tanh", "双曲正切", brFunction},    B{"cotgh", "hyperbolický cotangens", brFunction, "1/tanh"},
    B{"asinh", "反双曲正弦", brFunction}, B{"acosh", "反双曲余弦", brFunction},
    B{"atanh", "反双曲正切", brFunction},
};

constexpr std::array kScientific = {
    B{"log", "十进制对数", brFunction},
    B{"ln", "自然对数", brFunction},
    B{"exp", "基础自然对数", brFunction},
    B{"rnd", "随机数生成器", brFunction},
};

constexpr std::array kLogical = {
    B{"<", "小于"},        B{"<=", "小于或等于"}, B{">", "大于"},
    B{">=", "大于或等于"}, B{"==", "等于"},       B{"<>", "不等"},
};

constexpr std::array kBitwise = {
    B{"~", "补充"}, B{"!", "否定"},  B{"|", "或"},    B{"&&", "和", brFirstChar},
    B{"^", "异或"}, B{">>", "右移"}, B{"<<", "左移"},
};

constexpr std::array kConstants = {
    B{"pi", "卢多尔夫数"},       B{"c", "光速[米/秒]"},
    B{"h", "普朗克常数[J/s]"},   B{"gravitation on Earth", "对地球引力[m/s2]", brAppend, "g"},
    B{"au", "天文单位[m]"},      B{"ly", "光年[m]"},
    B{"pc", "秒差距[m]"},        B{"a", "阿伏伽德罗常数[1/摩尔]"},
    B{"b", "玻尔兹曼常数[J/K]"}, B{"ec", "电子电荷[C]"},
    B{"em", "电子重量[kg]"},
};

// The panel's commands are "list" and "clear"; the buttons carry Chinese captions.
constexpr std::array kOther = {
    B{"列表", "变量列表", brReplace, "list"},
    B{"清除", "清除变量", brReplace, "clear"},
};

constexpr std::array<TCalcPaletteCategory, 8> kPalette = {{
    {"基本功能", 0xFFEAFF, kBasic},
    {"三角函数", 0xF4F4F4, kTrigonometric},
    {"双曲函数", 0xFFEBEA, kHyperbolic},
    {"科学功能", 0xEAEAFF, kScientific},
    {"逻辑运算符", 0xEAFFFF, kLogical},
    {"位运算符", 0xFFEBEA, kBitwise},
    {"常量", 0xEAFFEB, kConstants},
    {"其它功能", 0xEAEAFF, kOther},
}};

}  // namespace

std::span<const TCalcPaletteCategory> CalculatorPalette() {
  return kPalette;
}

std::string CalculatorPaletteInsert(const std::string& Line, const TCalcPaletteButton& Button) {
  const std::string_view text = Button.Insert.empty() ? Button.Caption : Button.Insert;
  switch (Button.Role) {
    case brFunction:
      return Line + std::string(text) + "(";
    case brFirstChar:
      return Line + std::string(Button.Caption.substr(0, 1));
    case brReplace:
      return std::string(text);
    default:
      return Line + std::string(text);
  }
}
