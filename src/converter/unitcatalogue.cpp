/*
 * Builds the nine unit tables at compile time and serves them by category index. Each unit is
 * written as an exact fraction of its SI quantity using Exact arithmetic. Of then divides the
 * category's base by that fraction, which gives both the double factor and the reduced fraction
 * stored with it. Temperature rows carry zero factors instead. kCategories ties each table to its
 * caption and script name in button order, and the three lookups return empty results for an index
 * outside 0..8.
 */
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

// gcd(0, d) is d, so a zero amount reduces to 0/1.
constexpr Exact Reduce(long long num, long long den) {
    const long long divisor = std::gcd(num, den);
    return {num / divisor, den / divisor};
}

// Cross-reducing before multiplying keeps the products small. For (2/3)*(9/4), g1 is 2 and g2 is
// 3, so the result is 3/2 without forming 18/12.
constexpr Exact operator*(Exact a, Exact b) {
    const long long g1 = std::gcd(a.num, b.den);
    const long long g2 = std::gcd(b.num, a.den);
    return Reduce((a.num / g1) * (b.num / g2), (a.den / g2) * (b.den / g1));
}

// Multiplying by the swapped fraction keeps the result reduced, because the inputs already are.
constexpr Exact operator/(Exact a, Exact b) { return a * Exact{b.den, b.num}; }

// digits x 10^-places: Decimal(9144, 4) is 0.9144.
constexpr Exact Decimal(long long digits, int places) {
    long long den = 1;
    // The denominator is 10^places in a long long; the largest used here is 10^15 for the
    // femtometre.
    for (int i = 0; i < places; ++i) den *= 10;
    return Reduce(digits, den);
}

constexpr Exact Square(Exact a) { return a * a; }
constexpr Exact Cube(Exact a) { return a * a * a; }

// The amount of `unit` that equals one `base`: the catalogue's factor.
constexpr double Factor(Exact unit, Exact base) {
    // For 公里 against the metre the ratio is 1/1000, a factor of 0.001. The foot is 381/1250 m, so
    // its factor is 1250/381, about 3.28084 feet per metre.
    const Exact ratio = base / unit;
    return static_cast<double>(ratio.num) / static_cast<double>(ratio.den);
}

// A unit whose factor is the amount of `unit` in one `base`, kept exact too.
constexpr Unit Of(std::string_view label, Exact unit, Exact base) {
    const Exact ratio = base / unit;
    // The base unit's own row uses Of(label, {1}, {1}) and so gets a factor of exactly 1 and the
    // fraction 1/1.
    return {label, Factor(unit, base), ratio.num, ratio.den};
}

// Length, in metres. The yard and the pound are the international ones of 1959.
constexpr Exact kMetre{1};
constexpr Exact kYard = Decimal(9144, 4);
// 9144/10000 reduces to 1143/1250, and dividing by 3 gives 381/1250 m for the foot.
constexpr Exact kFoot = kYard / Exact{3};
constexpr Exact kInch = kFoot / Exact{12};
constexpr Exact kMil = kInch / Exact{1000};
constexpr Exact kMile = kYard * Exact{1760};
// A rod is 5½ yards.
constexpr Exact kRod = kYard * Exact{11, 2};
constexpr Exact kChain = kYard * Exact{22};
constexpr Exact kFathom = kYard * Exact{2};
constexpr Exact kNauticalMile{1852};
// The 市 units hang off the 市尺 of one third of a metre, so 市寸 is 1/30 m and 市分 is 1/300 m.
constexpr Exact kShiChi{1, 3};  // 市尺
constexpr Exact kZhang = kShiChi * Exact{10};
constexpr Exact kShiCun = kShiChi / Exact{10};
constexpr Exact kShiFen = kShiCun / Exact{10};
// 丝 as machinists use the word: a hundredth of a millimetre.
constexpr Exact kSi = Decimal(1, 5);
constexpr Exact kYingzaoChi = Decimal(32, 2);  // 营造尺, the Qing builders' foot

constexpr Unit kLength[] = {
    Of("公里(km)", Exact{1000}, kMetre),
    Of("米(m)", Exact{1}, Exact{1}),
    Of("分米(dm)", Decimal(1, 1), kMetre),
    Of("厘米(cm)", Decimal(1, 2), kMetre),
    Of("毫米(mm)", Decimal(1, 3), kMetre),
    Of("微米(um)", Decimal(1, 6), kMetre),
    Of("埃(A)", Decimal(1, 10), kMetre),
    Of("密尔(mil)", kMil, kMetre),
    Of("纳米(nm)", Decimal(1, 9), kMetre),
    Of("飞米(fm)", Decimal(1, 15), kMetre),
    Of("丈", kZhang, kMetre),
    Of("市尺", kShiChi, kMetre),
    Of("市寸", kShiCun, kMetre),
    Of("市分", kShiFen, kMetre),
    Of("丝", kSi, kMetre),
    Of("营造尺", kYingzaoChi, kMetre),
    Of("英里(mile)", kMile, kMetre),
    Of("英杆(rod)", kRod, kMetre),
    Of("英码(yard)", kYard, kMetre),
    Of("英寻(fm)", kFathom, kMetre),
    Of("英尺(ft)", kFoot, kMetre),
    Of("英寸(in.)", kInch, kMetre),
    Of("(国际)海里(nMile)", kNauticalMile, kMetre),
    Of("(国际)链(chain)", kChain, kMetre),
};

// Area, in square metres.
constexpr Exact kSquareMetre{1};
constexpr Exact kHectare{10000};

// 亩 is 10000/15 = 2000/3 m², so its factor is 3/2000 = 0.0015.
constexpr Unit kArea[] = {
    Of("平方公里", Exact{1000000}, kSquareMetre),
    Of("平方米", Exact{1}, Exact{1}),
    Of("平方分米", Decimal(1, 2), kSquareMetre),
    Of("平方厘米", Decimal(1, 4), kSquareMetre),
    Of("平方毫米", Decimal(1, 6), kSquareMetre),
    Of("平方英里", Square(kMile), kSquareMetre),
    Of("平方英杆", Square(kRod), kSquareMetre),
    Of("平方英码", Square(kYard), kSquareMetre),
    Of("平方英尺", Square(kFoot), kSquareMetre),
    Of("平方英寸", Square(kInch), kSquareMetre),
    Of("(国际)平方海里", Square(kNauticalMile), kSquareMetre),
    Of("(国际)平方链", Square(kChain), kSquareMetre),
    Of("公顷", kHectare, kSquareMetre),
    Of("英亩", Square(kYard) * Exact{4840}, kSquareMetre),
    Of("亩", kHectare / Exact{15}, kSquareMetre),
    Of("平方丈", Square(kZhang), kSquareMetre),
    Of("平方市尺", Square(kShiChi), kSquareMetre),
    Of("平方市寸", Square(kShiCun), kSquareMetre),
};

// Volume and capacity, in cubic metres.
constexpr Exact kCubicMetre{1};
constexpr Exact kLitre = Decimal(1, 3);
constexpr Exact kImperialGallon = Decimal(454609, 8);
// The inch is 127/5000 m, so the US gallon of 231 cubic inches stays an exact fraction of a cubic
// metre.
constexpr Exact kUsGallon = Cube(kInch) * Exact{231};
// 2150.42 cubic inches, kept exact through Decimal.
constexpr Exact kUsBushel = Cube(kInch) * Decimal(215042, 2);

constexpr Unit kVolume[] = {
    Of("立方米", Exact{1}, Exact{1}),           Of("立方分米", Decimal(1, 3), kCubicMetre),
    Of("立方厘米", Decimal(1, 6), kCubicMetre), Of("立方毫米", Decimal(1, 9), kCubicMetre),
    Of("立方市尺", Cube(kShiChi), kCubicMetre), Of("立方市寸", Cube(kShiCun), kCubicMetre),
    Of("立方英码", Cube(kYard), kCubicMetre),   Of("立方英尺", Cube(kFoot), kCubicMetre),
    Of("立方英寸", Cube(kInch), kCubicMetre),
};

// Weight, in kilograms.
constexpr Exact kKilogram{1};
// The pound is 0.45359237 kg and the grain 0.00006479891 kg. The ounce and the troy units below
// are built from these two.
constexpr Exact kPound = Decimal(45359237, 8);
constexpr Exact kOunce = kPound / Exact{16};
constexpr Exact kGrain = Decimal(6479891, 11);
// 市斤 is half a kilogram, so 担 is 50 kg and 两 is 0.05 kg.
constexpr Exact kJin{1, 2};  // 市斤

constexpr Unit kWeight[] = {
    Of("公吨", Exact{1000}, kKilogram),
    Of("美吨", kPound* Exact{2000}, kKilogram),
    Of("英吨(长吨)", kPound* Exact{2240}, kKilogram),
    Of("公斤", Exact{1}, Exact{1}),
    Of("克", Decimal(1, 3), kKilogram),
    Of("毫克", Decimal(1, 6), kKilogram),
    Of("磅", kPound, kKilogram),
    Of("盎司", kOunce, kKilogram),
    Of("[市]担", kJin* Exact{100}, kKilogram),
    Of("[市]斤", kJin, kKilogram),
    Of("[市]两", kJin / Exact{10}, kKilogram),
};

// Density, in kilograms per cubic metre, which is also 克/升.
constexpr Exact kGramPerLitre = Decimal(1, 3) / kLitre;

// The base works out to 1 kg/m³, so 克/厘米^3, which is 1000 base units, gets a factor of 0.001.
constexpr Unit kDensity[] = {
    Of("格令/加仑(英)", kGrain / kImperialGallon, kGramPerLitre),
    Of("格令/加仑(美)", kGrain / kUsGallon, kGramPerLitre),
    Of("克/厘米^3", Decimal(1, 3) / Decimal(1, 6), kGramPerLitre),
    Of("克/升", Exact{1}, Exact{1}),
    Of("克/毫升", Decimal(1, 3) / Decimal(1, 6), kGramPerLitre),
    Of("毫克/毫升", Decimal(1, 6) / Decimal(1, 6), kGramPerLitre),
    Of("毫克/升", Decimal(1, 6) / kLitre, kGramPerLitre),
    Of("公斤/升", kKilogram / kLitre, kGramPerLitre),
    Of("公斤/米^3", kKilogram / kCubicMetre, kGramPerLitre),
    Of("盎司/英寸^3", kOunce / Cube(kInch), kGramPerLitre),
    Of("盎司/加仑(英)", kOunce / kImperialGallon, kGramPerLitre),
    Of("盎司/加仑(美)", kOunce / kUsGallon, kGramPerLitre),
    Of("磅/英寸^3", kPound / Cube(kInch), kGramPerLitre),
    Of("磅/英尺^3", kPound / Cube(kFoot), kGramPerLitre),
    Of("磅/加仑(英)", kPound / kImperialGallon, kGramPerLitre),
    Of("磅/加仑(美)", kPound / kUsGallon, kGramPerLitre),
};

// Speed, in metres per second.
constexpr Exact kSecond{1};
constexpr Exact kMinute{60};
constexpr Exact kHour{3600};
// The speed base is 1609.344 m/s. 公里/小时 is 5/18 m/s, so its factor is 1609.344 × 18/5 = 5793.6384.
constexpr Exact kMilePerSecond = kMile / kSecond;
constexpr Exact kKilometre{1000};
constexpr Exact kCentimetre = Decimal(1, 2);

constexpr Unit kSpeed[] = {
    Of("公里/小时", kKilometre / kHour, kMilePerSecond),
    Of("米/小时", kMetre / kHour, kMilePerSecond),
    Of("英里/小时", kMile / kHour, kMilePerSecond),
    Of("码/小时", kYard / kHour, kMilePerSecond),
    Of("英尺/小时", kFoot / kHour, kMilePerSecond),
    Of("公里/分钟", kKilometre / kMinute, kMilePerSecond),
    Of("米/分钟", kMetre / kMinute, kMilePerSecond),
    Of("厘米/分钟", kCentimetre / kMinute, kMilePerSecond),
    Of("英里/分钟", kMile / kMinute, kMilePerSecond),
    Of("码/分钟", kYard / kMinute, kMilePerSecond),
    Of("英尺/分钟", kFoot / kMinute, kMilePerSecond),
    Of("英寸/分钟", kInch / kMinute, kMilePerSecond),
    Of("公里/秒", kKilometre / kSecond, kMilePerSecond),
    Of("米/秒", kMetre / kSecond, kMilePerSecond),
    Of("厘米/秒", kCentimetre / kSecond, kMilePerSecond),
    Of("英里/秒", Exact{1}, Exact{1}),
    Of("码/秒", kYard / kSecond, kMilePerSecond),
    Of("英尺/秒", kFoot / kSecond, kMilePerSecond),
    Of("英寸/秒", kInch / kSecond, kMilePerSecond),
    Of("节", kNauticalMile / kHour, kMilePerSecond),
    Of("光速", Exact{299792458} / kSecond, kMilePerSecond),
    // The speed of sound depends on the air: no definition to derive it from.
    Of("马赫数", Exact{1}, Decimal(472928500208418, 14)),
};

// Capacity is measured against the litre rather than the cubic metre; 毫升 gets a factor of 1000.
constexpr Unit kCapacity[] = {
    Of("升", Exact{1}, Exact{1}),
    Of("毫升", kLitre / Exact{1000}, kLitre),
    Of("英加仑", kImperialGallon, kLitre),
    Of("英蒲式耳", kImperialGallon* Exact{8}, kLitre),
    Of("英夸脱", kImperialGallon / Exact{4}, kLitre),
    Of("英品脱", kImperialGallon / Exact{8}, kLitre),
    Of("英液盎司", kImperialGallon / Exact{160}, kLitre),
    Of("英液打兰", kImperialGallon / Exact{1280}, kLitre),
    Of("美加仑", kUsGallon, kLitre),
    Of("美蒲式耳", kUsBushel, kLitre),
    Of("美夸脱", kUsGallon / Exact{4}, kLitre),
    Of("美品脱", kUsGallon / Exact{8}, kLitre),
    Of("美液盎司", kUsGallon / Exact{128}, kLitre),
    Of("美液打兰", kUsGallon / Exact{1024}, kLitre),
    Of("美石油桶", kUsGallon* Exact{42}, kLitre),
};

// Each row is a label, a factor of 0 and the fraction 0/1, matching the header's rule for
// temperatures.
constexpr Unit kTemperature[] = {{"摄氏度", 0, 0, 1}, {"华氏度", 0, 0, 1}, {"凯尔文温度", 0, 0, 1}};

// Troy and apothecaries' weights share the grain: the troy pound is 5760
// grains, its ounce 480, the pennyweight 24 and the apothecaries' dram 60.
constexpr Exact kTroyPound = kGrain * Exact{5760};
constexpr Exact kTroyOunce = kGrain * Exact{480};

constexpr Unit kTroy[] = {
    Of("公斤", Exact{1}, Exact{1}),        Of("克", Decimal(1, 3), kKilogram),
    Of("毫克", Decimal(1, 6), kKilogram),  Of("(金)磅", kTroyPound, kKilogram),
    Of("(金)盎司", kTroyOunce, kKilogram), Of("(金)英钱", kGrain* Exact{24}, kKilogram),
    Of("(金)谷，哩", kGrain, kKilogram),   Of("(药)磅", kTroyPound, kKilogram),
    Of("(药)盎司", kTroyOunce, kKilogram), Of("(药)英钱", kGrain* Exact{60}, kKilogram),
    Of("(药)谷，哩", kGrain, kKilogram),
};

// Binds one table to its caption and script name.
struct CategoryDesign {
    std::string_view caption;
    std::string_view name;
    std::span<const Unit> units;
};

// This order fixes each category's index, which must match the Category enum and the button
// positions.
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

// This check guards every lookup below, so an index of -1 or 9 yields an empty caption, name or
// span.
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
