#include "converter/unitcatalogue.h"

#include <array>
#include <numeric>

namespace vantrell::converter {

namespace {

// An exact amount of a quantity in SI units (m, m², m³, kg, kg/m³, m/s), as a
// reduced fraction. Every unit with a definition is derived from it here, so
// related units agree to the last digit a double holds; a product that would
// overflow stops the compilation.
struct Exact {
    long long num;
    long long den = 1;
};

constexpr Exact Reduce(long long num, long long den) {
    const long long divisor = std::gcd(num, den);
    return {num / divisor, den / divisor};
}

constexpr Exact operator*(Exact a, Exact b) {
    const long long g1 = std::gcd(a.num, b.den);
    const long long g2 = std::gcd(b.num, a.den);
    return Reduce((a.num / g1) * (b.num / g2), (a.den / g2) * (b.den / g1));
}

constexpr Exact operator/(Exact a, Exact b) { return a * Exact{b.den, b.num}; }

// digits x 10^-places: Decimal(9144, 4) is 0.9144.
constexpr Exact Decimal(long long digits, int places) {
    long long den = 1;
    for (int i = 0; i < places; ++i) den *= 10;
    return Reduce(digits, den);
}

constexpr Exact Square(Exact a) { return a * a; }
constexpr Exact Cube(Exact a) { return a * a * a; }

// The amount of `unit` that equals one `base`: the catalogue's factor.
constexpr double Factor(Exact unit, Exact base) {
    const Exact ratio = base / unit;
    return static_cast<double>(ratio.num) / static_cast<double>(ratio.den);
}

// Length, in metres. The yard and the pound are the international ones of 1959.
constexpr Exact kMetre{1};
constexpr Exact kYard = Decimal(9144, 4);
constexpr Exact kFoot = kYard / Exact{3};
constexpr Exact kInch = kFoot / Exact{12};
constexpr Exact kMil = kInch / Exact{1000};
constexpr Exact kMile = kYard * Exact{1760};
constexpr Exact kRod = kYard * Exact{11, 2};
constexpr Exact kChain = kYard * Exact{22};
constexpr Exact kFathom = kYard * Exact{2};
constexpr Exact kNauticalMile{1852};
constexpr Exact kShiChi{1, 3};  // 市尺
constexpr Exact kZhang = kShiChi * Exact{10};
constexpr Exact kShiCun = kShiChi / Exact{10};
constexpr Exact kShiFen = kShiCun / Exact{10};
// 丝 as machinists use the word: a hundredth of a millimetre.
constexpr Exact kSi = Decimal(1, 5);
constexpr Exact kYingzaoChi = Decimal(32, 2);  // 营造尺, the Qing builders' foot

constexpr Unit kLength[] = {
    {"公里(km)", Factor(Exact{1000}, kMetre)},
    {"米(m)", 1},
    {"分米(dm)", Factor(Decimal(1, 1), kMetre)},
    {"厘米(cm)", Factor(Decimal(1, 2), kMetre)},
    {"毫米(mm)", Factor(Decimal(1, 3), kMetre)},
    {"微米(um)", Factor(Decimal(1, 6), kMetre)},
    {"埃(A)", Factor(Decimal(1, 10), kMetre)},
    {"密尔(mil)", Factor(kMil, kMetre)},
    {"纳米(nm)", Factor(Decimal(1, 9), kMetre)},
    {"飞米(fm)", Factor(Decimal(1, 15), kMetre)},
    {"丈", Factor(kZhang, kMetre)},
    {"市尺", Factor(kShiChi, kMetre)},
    {"市寸", Factor(kShiCun, kMetre)},
    {"市分", Factor(kShiFen, kMetre)},
    {"丝", Factor(kSi, kMetre)},
    {"营造尺", Factor(kYingzaoChi, kMetre)},
    {"英里(mile)", Factor(kMile, kMetre)},
    {"英杆(rod)", Factor(kRod, kMetre)},
    {"英码(yard)", Factor(kYard, kMetre)},
    {"英寻(fm)", Factor(kFathom, kMetre)},
    {"英尺(ft)", Factor(kFoot, kMetre)},
    {"英寸(in.)", Factor(kInch, kMetre)},
    {"(国际)海里(nMile)", Factor(kNauticalMile, kMetre)},
    {"(国际)链(chain)", Factor(kChain, kMetre)},
};

// Area, in square metres.
constexpr Exact kSquareMetre{1};
constexpr Exact kHectare{10000};

constexpr Unit kArea[] = {
    {"平方公里", Factor(Exact{1000000}, kSquareMetre)},
    {"平方米", 1},
    {"平方分米", Factor(Decimal(1, 2), kSquareMetre)},
    {"平方厘米", Factor(Decimal(1, 4), kSquareMetre)},
    {"平方毫米", Factor(Decimal(1, 6), kSquareMetre)},
    {"平方英里", Factor(Square(kMile), kSquareMetre)},
    {"平方英杆", Factor(Square(kRod), kSquareMetre)},
    {"平方英码", Factor(Square(kYard), kSquareMetre)},
    {"平方英尺", Factor(Square(kFoot), kSquareMetre)},
    {"平方英寸", Factor(Square(kInch), kSquareMetre)},
    {"(国际)平方海里", Factor(Square(kNauticalMile), kSquareMetre)},
    {"(国际)平方链", Factor(Square(kChain), kSquareMetre)},
    {"公顷", Factor(kHectare, kSquareMetre)},
    {"英亩", Factor(Square(kYard) * Exact{4840}, kSquareMetre)},
    {"亩", Factor(kHectare / Exact{15}, kSquareMetre)},
    {"平方丈", Factor(Square(kZhang), kSquareMetre)},
    {"平方市尺", Factor(Square(kShiChi), kSquareMetre)},
    {"平方市寸", Factor(Square(kShiCun), kSquareMetre)},
};

// Volume and capacity, in cubic metres.
constexpr Exact kCubicMetre{1};
constexpr Exact kLitre = Decimal(1, 3);
constexpr Exact kImperialGallon = Decimal(454609, 8);
constexpr Exact kUsGallon = Cube(kInch) * Exact{231};
constexpr Exact kUsBushel = Cube(kInch) * Decimal(215042, 2);

constexpr Unit kVolume[] = {
    {"立方米", 1},
    {"立方分米", Factor(Decimal(1, 3), kCubicMetre)},
    {"立方厘米", Factor(Decimal(1, 6), kCubicMetre)},
    {"立方毫米", Factor(Decimal(1, 9), kCubicMetre)},
    {"立方市尺", Factor(Cube(kShiChi), kCubicMetre)},
    {"立方市寸", Factor(Cube(kShiCun), kCubicMetre)},
    {"立方英码", Factor(Cube(kYard), kCubicMetre)},
    {"立方英尺", Factor(Cube(kFoot), kCubicMetre)},
    {"立方英寸", Factor(Cube(kInch), kCubicMetre)},
};

// Weight, in kilograms.
constexpr Exact kKilogram{1};
constexpr Exact kPound = Decimal(45359237, 8);
constexpr Exact kOunce = kPound / Exact{16};
constexpr Exact kGrain = Decimal(6479891, 11);
constexpr Exact kJin{1, 2};  // 市斤

constexpr Unit kWeight[] = {
    {"公吨", Factor(Exact{1000}, kKilogram)},
    {"美吨", Factor(kPound* Exact{2000}, kKilogram)},
    {"英吨(长吨)", Factor(kPound* Exact{2240}, kKilogram)},
    {"公斤", 1},
    {"克", Factor(Decimal(1, 3), kKilogram)},
    {"毫克", Factor(Decimal(1, 6), kKilogram)},
    {"磅", Factor(kPound, kKilogram)},
    {"盎司", Factor(kOunce, kKilogram)},
    {"[市]担", Factor(kJin* Exact{100}, kKilogram)},
    {"[市]斤", Factor(kJin, kKilogram)},
    {"[市]两", Factor(kJin / Exact{10}, kKilogram)},
};

// Density, in kilograms per cubic metre, which is also 克/升.
constexpr Exact kGramPerLitre = Decimal(1, 3) / kLitre;

constexpr Unit kDensity[] = {
    {"格令/加仑(英)", Factor(kGrain / kImperialGallon, kGramPerLitre)},
    {"格令/加仑(美)", Factor(kGrain / kUsGallon, kGramPerLitre)},
    {"克/厘米^3", Factor(Decimal(1, 3) / Decimal(1, 6), kGramPerLitre)},
    {"克/升", 1},
    {"克/毫升", Factor(Decimal(1, 3) / Decimal(1, 6), kGramPerLitre)},
    {"毫克/毫升", Factor(Decimal(1, 6) / Decimal(1, 6), kGramPerLitre)},
    {"毫克/升", Factor(Decimal(1, 6) / kLitre, kGramPerLitre)},
    {"公斤/升", Factor(kKilogram / kLitre, kGramPerLitre)},
    {"公斤/米^3", Factor(kKilogram / kCubicMetre, kGramPerLitre)},
    {"盎司/英寸^3", Factor(kOunce / Cube(kInch), kGramPerLitre)},
    {"盎司/加仑(英)", Factor(kOunce / kImperialGallon, kGramPerLitre)},
    {"盎司/加仑(美)", Factor(kOunce / kUsGallon, kGramPerLitre)},
    {"磅/英寸^3", Factor(kPound / Cube(kInch), kGramPerLitre)},
    {"磅/英尺^3", Factor(kPound / Cube(kFoot), kGramPerLitre)},
    {"磅/加仑(英)", Factor(kPound / kImperialGallon, kGramPerLitre)},
    {"磅/加仑(美)", Factor(kPound / kUsGallon, kGramPerLitre)},
};

// Speed, in metres per second.
constexpr Exact kSecond{1};
constexpr Exact kMinute{60};
constexpr Exact kHour{3600};
constexpr Exact kMilePerSecond = kMile / kSecond;
constexpr Exact kKilometre{1000};
constexpr Exact kCentimetre = Decimal(1, 2);

constexpr Unit kSpeed[] = {
    {"公里/小时", Factor(kKilometre / kHour, kMilePerSecond)},
    {"米/小时", Factor(kMetre / kHour, kMilePerSecond)},
    {"英里/小时", Factor(kMile / kHour, kMilePerSecond)},
    {"码/小时", Factor(kYard / kHour, kMilePerSecond)},
    {"英尺/小时", Factor(kFoot / kHour, kMilePerSecond)},
    {"公里/分钟", Factor(kKilometre / kMinute, kMilePerSecond)},
    {"米/分钟", Factor(kMetre / kMinute, kMilePerSecond)},
    {"厘米/分钟", Factor(kCentimetre / kMinute, kMilePerSecond)},
    {"英里/分钟", Factor(kMile / kMinute, kMilePerSecond)},
    {"码/分钟", Factor(kYard / kMinute, kMilePerSecond)},
    {"英尺/分钟", Factor(kFoot / kMinute, kMilePerSecond)},
    {"英寸/分钟", Factor(kInch / kMinute, kMilePerSecond)},
    {"公里/秒", Factor(kKilometre / kSecond, kMilePerSecond)},
    {"米/秒", Factor(kMetre / kSecond, kMilePerSecond)},
    {"厘米/秒", Factor(kCentimetre / kSecond, kMilePerSecond)},
    {"英里/秒", 1},
    {"码/秒", Factor(kYard / kSecond, kMilePerSecond)},
    {"英尺/秒", Factor(kFoot / kSecond, kMilePerSecond)},
    {"英寸/秒", Factor(kInch / kSecond, kMilePerSecond)},
    {"节", Factor(kNauticalMile / kHour, kMilePerSecond)},
    {"光速", Factor(Exact{299792458} / kSecond, kMilePerSecond)},
    // The speed of sound depends on the air: no definition to derive it from.
    {"马赫数", 4.72928500208418},
};

constexpr Unit kCapacity[] = {
    {"升", 1},
    {"毫升", Factor(kLitre / Exact{1000}, kLitre)},
    {"英加仑", Factor(kImperialGallon, kLitre)},
    {"英蒲式耳", Factor(kImperialGallon* Exact{8}, kLitre)},
    {"英夸脱", Factor(kImperialGallon / Exact{4}, kLitre)},
    {"英品脱", Factor(kImperialGallon / Exact{8}, kLitre)},
    {"英液盎司", Factor(kImperialGallon / Exact{160}, kLitre)},
    {"英液打兰", Factor(kImperialGallon / Exact{1280}, kLitre)},
    {"美加仑", Factor(kUsGallon, kLitre)},
    {"美蒲式耳", Factor(kUsBushel, kLitre)},
    {"美夸脱", Factor(kUsGallon / Exact{4}, kLitre)},
    {"美品脱", Factor(kUsGallon / Exact{8}, kLitre)},
    {"美液盎司", Factor(kUsGallon / Exact{128}, kLitre)},
    {"美液打兰", Factor(kUsGallon / Exact{1024}, kLitre)},
    {"美石油桶", Factor(kUsGallon* Exact{42}, kLitre)},
};

constexpr Unit kTemperature[] = {{"摄氏度", 0}, {"华氏度", 0}, {"凯尔文温度", 0}};

// Troy and apothecaries' weights share the grain: the troy pound is 5760
// grains, its ounce 480, the pennyweight 24 and the apothecaries' dram 60.
constexpr Exact kTroyPound = kGrain * Exact{5760};
constexpr Exact kTroyOunce = kGrain * Exact{480};

constexpr Unit kTroy[] = {
    {"公斤", 1},
    {"克", Factor(Decimal(1, 3), kKilogram)},
    {"毫克", Factor(Decimal(1, 6), kKilogram)},
    {"(金)磅", Factor(kTroyPound, kKilogram)},
    {"(金)盎司", Factor(kTroyOunce, kKilogram)},
    {"(金)英钱", Factor(kGrain* Exact{24}, kKilogram)},
    {"(金)谷，哩", Factor(kGrain, kKilogram)},
    {"(药)磅", Factor(kTroyPound, kKilogram)},
    {"(药)盎司", Factor(kTroyOunce, kKilogram)},
    {"(药)英钱", Factor(kGrain* Exact{60}, kKilogram)},
    {"(药)谷，哩", Factor(kGrain, kKilogram)},
};

struct CategoryDesign {
    std::string_view caption;
    std::string_view name;
    std::span<const Unit> units;
};

constexpr std::array<CategoryDesign, kCategoryCount> kCategories = {{
    {"长度", "length", kLength},
    {"面积", "area", kArea},
    {"体积", "volume", kVolume},
    {"重量", "weight", kWeight},
    {"密度", "density", kDensity},
    {"速度", "speed", kSpeed},
    {"容积", "capacity", kCapacity},
    {"温度", "temperature", kTemperature},
    {"药衡/金衡", "troy", kTroy},
}};

bool InRange(int category) { return category >= 0 && category < kCategoryCount; }

}  // namespace

std::string_view CategoryCaption(int category) {
    return InRange(category) ? kCategories[static_cast<size_t>(category)].caption : std::string_view();
}

std::string_view CategoryName(int category) {
    return InRange(category) ? kCategories[static_cast<size_t>(category)].name : std::string_view();
}

std::span<const Unit> Units(int category) {
    return InRange(category) ? kCategories[static_cast<size_t>(category)].units : std::span<const Unit>();
}

}  // namespace vantrell::converter
