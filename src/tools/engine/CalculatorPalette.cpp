#include "tools/engine/CalculatorPalette.h"

#include <array>

namespace {

using B = TCalcPaletteButton;

// Marks an interface text (a hint, a category or a command's caption): the panel shows it
// translated in the calculator window's context, and scripts/update-translations collects
// it. The other captions are the calculator's own vocabulary and are shown as they are.
#define CALC_TEXT(text) text

constexpr std::array kBasic = {
    B{"+", CALC_TEXT("加")},
    B{"-", CALC_TEXT("减")},
    B{"*", CALC_TEXT("乘")},
    B{"/", CALC_TEXT("除")},
    B{"%", CALC_TEXT("模数")},
    B{"**", CALC_TEXT("乘方")},
    B{"%%", CALC_TEXT("百分比")},
    B{"deg", CALC_TEXT("度转换"), brFunction},
    B{"rad", CALC_TEXT("弧度转换"), brFunction},
    B{"(", CALC_TEXT("左括号")},
    B{")", CALC_TEXT("右括号")},
};

// The engine's cotangent is "cotan"; it has no hyperbolic cotangent, so that button
// writes the reciprocal of the hyperbolic tangent.
constexpr std::array kTrigonometric = {
    B{"sin", CALC_TEXT("正弦"), brFunction},    B{"cos", CALC_TEXT("余弦"), brFunction},
    B{"tan", CALC_TEXT("切线"), brFunction},    B{"cotg", CALC_TEXT("双曲余切"), brFunction, "cotan"},
    B{"asin", CALC_TEXT("反正弦"), brFunction}, B{"acos", CALC_TEXT("反余弦"), brFunction},
    B{"atan", CALC_TEXT("反正切"), brFunction},
};

constexpr std::array kHyperbolic = {
    B{"sinh", CALC_TEXT("双曲正弦"), brFunction},
    B{"cosh", CALC_TEXT("双曲余弦"), brFunction},
    B{"tanh", CALC_TEXT("双曲正切"), brFunction},
    B{"cotgh", CALC_TEXT("hyperbolický cotangens"), brFunction, "1/tanh"},
    B{"asinh", CALC_TEXT("反双曲正弦"), brFunction},
    B{"acosh", CALC_TEXT("反双曲余弦"), brFunction},
    B{"atanh", CALC_TEXT("反双曲正切"), brFunction},
};

constexpr std::array kScientific = {
    B{"log", CALC_TEXT("十进制对数"), brFunction},
    B{"ln", CALC_TEXT("自然对数"), brFunction},
    B{"exp", CALC_TEXT("基础自然对数"), brFunction},
    B{"rnd", CALC_TEXT("随机数生成器"), brFunction},
};

constexpr std::array kLogical = {
    B{"<", CALC_TEXT("小于")},        B{"<=", CALC_TEXT("小于或等于")}, B{">", CALC_TEXT("大于")},
    B{">=", CALC_TEXT("大于或等于")}, B{"==", CALC_TEXT("等于")},       B{"<>", CALC_TEXT("不等")},
};

constexpr std::array kBitwise = {
    B{"~", CALC_TEXT("补充")},  B{"!", CALC_TEXT("否定")},
    B{"|", CALC_TEXT("或")},    B{"&&", CALC_TEXT("和"), brFirstChar},
    B{"^", CALC_TEXT("异或")},  B{">>", CALC_TEXT("右移")},
    B{"<<", CALC_TEXT("左移")},
};

constexpr std::array kConstants = {
    B{"pi", CALC_TEXT("卢多尔夫数")},
    B{"c", CALC_TEXT("光速[米/秒]")},
    B{"h", CALC_TEXT("普朗克常数[J/s]")},
    B{"gravitation on Earth", CALC_TEXT("对地球引力[m/s2]"), brAppend, "g"},
    B{"au", CALC_TEXT("天文单位[m]")},
    B{"ly", CALC_TEXT("光年[m]")},
    B{"pc", CALC_TEXT("秒差距[m]")},
    B{"a", CALC_TEXT("阿伏伽德罗常数[1/摩尔]")},
    B{"b", CALC_TEXT("玻尔兹曼常数[J/K]")},
    B{"ec", CALC_TEXT("电子电荷[C]")},
    B{"em", CALC_TEXT("电子重量[kg]")},
};

// The panel's commands are "list" and "clear"; the buttons carry Chinese captions.
constexpr std::array kOther = {
    B{CALC_TEXT("列表"), CALC_TEXT("变量列表"), brReplace, "list"},
    B{CALC_TEXT("清除"), CALC_TEXT("清除变量"), brReplace, "clear"},
};

constexpr std::array<TCalcPaletteCategory, 8> kPalette = {{
    {CALC_TEXT("基本功能"), 0xFFEAFF, kBasic},
    {CALC_TEXT("三角函数"), 0xF4F4F4, kTrigonometric},
    {CALC_TEXT("双曲函数"), 0xFFEBEA, kHyperbolic},
    {CALC_TEXT("科学功能"), 0xEAEAFF, kScientific},
    {CALC_TEXT("逻辑运算符"), 0xEAFFFF, kLogical},
    {CALC_TEXT("位运算符"), 0xFFEBEA, kBitwise},
    {CALC_TEXT("常量"), 0xEAFFEB, kConstants},
    {CALC_TEXT("其它功能"), 0xEAEAFF, kOther},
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
