#!/usr/bin/env python3
"""Recomputes the expected values of tests/converter/conversions.golden.

Works apart from the program: each unit is written here from its definition
(international yard 0.9144 m, pound 0.45359237 kg, grain 64.79891 mg, imperial
gallon 4.54609 L, US gallon 231 in³, 市尺 1/3 m ...) as an exact fraction; the
typed number is taken exactly as typed, times the ratio of the two exact
factors, and that exact value is rounded once to 15 significant digits (an
exact half away from zero).

Rewrites the last field of every line of a category with factors whose typed
text reads as a number; temperature lines and the comments are left alone.
Usage: converter_golden.py tests/converter/conversions.golden
"""
import decimal
import sys
from fractions import Fraction as F

yard = F("0.9144")
foot = yard / 3
inch = foot / 12
mile = yard * 1760
rod = yard * F(11, 2)
chain = yard * 22
fathom = yard * 2
nmile = F(1852)
chi = F(1, 3)
zhang, cun = chi * 10, chi / 10
fen = cun / 10
pound = F("0.45359237")
ounce = pound / 16
grain = F("0.00006479891")
jin = F(1, 2)
litre = F(1, 1000)
imp_gal = F("0.00454609")
us_gal = inch ** 3 * 231
us_bushel = inch ** 3 * F("2150.42")
hour, minute = F(3600), F(60)

# Each category: (base, [(label, size in SI units) or (label, float factor)]).
CATEGORIES = {
    "长度": (F(1), [
        ("公里(km)", F(1000)), ("米(m)", F(1)), ("分米(dm)", F(1, 10)), ("厘米(cm)", F(1, 100)),
        ("毫米(mm)", F(1, 1000)), ("微米(um)", F(1, 10**6)), ("埃(A)", F(1, 10**10)),
        ("密尔(mil)", inch / 1000), ("纳米(nm)", F(1, 10**9)), ("飞米(fm)", F(1, 10**15)),
        ("丈", zhang), ("市尺", chi), ("市寸", cun), ("市分", fen), ("丝", F(1, 10**5)),
        ("营造尺", F("0.32")), ("英里(mile)", mile), ("英杆(rod)", rod), ("英码(yard)", yard),
        ("英寻(fm)", fathom), ("英尺(ft)", foot), ("英寸(in.)", inch),
        ("(国际)海里(nMile)", nmile), ("(国际)链(chain)", chain)]),
    "面积": (F(1), [
        ("平方公里", F(10**6)), ("平方米", F(1)), ("平方分米", F(1, 100)), ("平方厘米", F(1, 10**4)),
        ("平方毫米", F(1, 10**6)), ("平方英里", mile**2), ("平方英杆", rod**2), ("平方英码", yard**2),
        ("平方英尺", foot**2), ("平方英寸", inch**2), ("(国际)平方海里", nmile**2),
        ("(国际)平方链", chain**2), ("公顷", F(10**4)), ("英亩", yard**2 * 4840),
        ("亩", F(10**4) / 15), ("平方丈", zhang**2), ("平方市尺", chi**2), ("平方市寸", cun**2)]),
    "体积": (F(1), [
        ("立方米", F(1)), ("立方分米", F(1, 10**3)), ("立方厘米", F(1, 10**6)),
        ("立方毫米", F(1, 10**9)), ("立方市尺", chi**3), ("立方市寸", cun**3), ("立方英码", yard**3),
        ("立方英尺", foot**3), ("立方英寸", inch**3)]),
    "重量": (F(1), [
        ("公吨", F(1000)), ("美吨", pound * 2000), ("英吨(长吨)", pound * 2240), ("公斤", F(1)),
        ("克", F(1, 1000)), ("毫克", F(1, 10**6)), ("磅", pound), ("盎司", ounce),
        ("[市]担", jin * 100), ("[市]斤", jin), ("[市]两", jin / 10)]),
    "密度": (F(1), [
        ("格令/加仑(英)", grain / imp_gal), ("格令/加仑(美)", grain / us_gal),
        ("克/厘米^3", F(1000)), ("克/升", F(1)), ("克/毫升", F(1000)), ("毫克/毫升", F(1)),
        ("毫克/升", F(1, 1000)), ("公斤/升", F(1000)), ("公斤/米^3", F(1)),
        ("盎司/英寸^3", ounce / inch**3), ("盎司/加仑(英)", ounce / imp_gal),
        ("盎司/加仑(美)", ounce / us_gal), ("磅/英寸^3", pound / inch**3),
        ("磅/英尺^3", pound / foot**3), ("磅/加仑(英)", pound / imp_gal),
        ("磅/加仑(美)", pound / us_gal)]),
    "速度": (mile, [
        ("公里/小时", 1000 / hour), ("米/小时", 1 / hour), ("英里/小时", mile / hour),
        ("码/小时", yard / hour), ("英尺/小时", foot / hour), ("公里/分钟", 1000 / minute),
        ("米/分钟", 1 / minute), ("厘米/分钟", F(1, 100) / minute), ("英里/分钟", mile / minute),
        ("码/分钟", yard / minute), ("英尺/分钟", foot / minute), ("英寸/分钟", inch / minute),
        ("公里/秒", F(1000)), ("米/秒", F(1)), ("厘米/秒", F(1, 100)), ("英里/秒", mile),
        ("码/秒", yard), ("英尺/秒", foot), ("英寸/秒", inch), ("节", nmile / hour),
        ("光速", F(299792458)), ("马赫数", 4.72928500208418)]),
    "容积": (litre, [
        ("升", litre), ("毫升", litre / 1000), ("英加仑", imp_gal), ("英蒲式耳", imp_gal * 8),
        ("英夸脱", imp_gal / 4), ("英品脱", imp_gal / 8), ("英液盎司", imp_gal / 160),
        ("英液打兰", imp_gal / 1280), ("美加仑", us_gal), ("美蒲式耳", us_bushel),
        ("美夸脱", us_gal / 4), ("美品脱", us_gal / 8), ("美液盎司", us_gal / 128),
        ("美液打兰", us_gal / 1024), ("美石油桶", us_gal * 42)]),
    "药衡/金衡": (F(1), [
        ("公斤", F(1)), ("克", F(1, 1000)), ("毫克", F(1, 10**6)), ("(金)磅", grain * 5760),
        ("(金)盎司", grain * 480), ("(金)英钱", grain * 24), ("(金)谷，哩", grain),
        ("(药)磅", grain * 5760), ("(药)盎司", grain * 480), ("(药)英钱", grain * 60),
        ("(药)谷，哩", grain)]),
}


def factors(category):
    base, units = CATEGORIES[category]
    result = {}
    for label, size in units:
        if isinstance(size, float):
            result[label] = F(repr(size))  # a measured factor, taken as its decimal
        else:
            result[label] = base / size  # how many of the unit make one base unit
    return result


def rounded_once(value):
    """The exact value rounded to 15 significant digits, as the double of those digits."""
    if value == 0:
        return 0.0
    context = decimal.Context(prec=15, rounding=decimal.ROUND_HALF_UP, Emax=10**6, Emin=-10**6)
    wide = decimal.Context(prec=80)
    exact = wide.divide(decimal.Decimal(value.numerator), decimal.Decimal(value.denominator))
    # 80 digits decide the rounding of the 15th unless the rest is a tie to 80 places.
    return float(context.plus(exact))


def general_text(value):
    """15 significant digits; exponent form from 1E+15 and below 1E-04."""
    if value == 0:
        return "0"
    sign = "-" if value < 0 else ""
    mantissa, exponent = ("%.14e" % abs(value)).split("e")
    exponent = int(exponent)
    digits = mantissa.replace(".", "").rstrip("0") or "0"
    if exponent >= 15 or exponent < -4:
        text = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
        return sign + text + ("E-" if exponent < 0 else "E+") + "%02d" % abs(exponent)
    if exponent < 0:
        return sign + "0." + "0" * (-exponent - 1) + digits
    whole = exponent + 1
    if len(digits) <= whole:
        return sign + digits + "0" * (whole - len(digits))
    return sign + digits[:whole] + "." + digits[whole:]


def read_number(text):
    cleaned = text.strip().replace(",", "")
    try:
        value = float(cleaned)
    except ValueError:
        return None
    return F(cleaned) if abs(value) != float("inf") else None


def expected(category, source, typed, target):
    if source == target:
        return typed
    x = read_number(typed)
    if x is None:
        return None
    table = factors(category)
    product = rounded_once(x * (table[target] / table[source]))
    if abs(product) == float("inf"):
        return "<empty>"
    return general_text(product)


def main(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    out = []
    for line in lines:
        fields = line.split("\t")
        if line.startswith("#") or len(fields) != 5 or fields[0] not in CATEGORIES:
            out.append(line)
            continue
        value = expected(fields[0], fields[1], fields[2], fields[3])
        if value is not None:
            fields[4] = value
        out.append("\t".join(fields))
    open(path, "w", encoding="utf-8").write("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
