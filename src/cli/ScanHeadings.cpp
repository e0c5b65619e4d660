#include "cli/ScanHeadings.h"

const TScanHeadings& ScanHeadings(TInterfaceLanguage::ELanguage Language) {
  // The English is the window's English of the same headings.
  static const TScanHeadings chinese{"ASCII字符串搜索", "Unicode字符串搜索", "日期时间分析结果("};
  static const TScanHeadings english{"ASCII string search", "Unicode string search",
                                     "Date-time analysis results ("};
  return Language == TInterfaceLanguage::ELanguage::Chinese ? chinese : english;
}

const TScanHeadings& ScanHeadings() {
  return ScanHeadings(TInterfaceLanguage::FromEnvironment());
}
