// Development only: writes tests/calendar/lunar_golden.txt, every day from
// 1901-01-01 to 2049-12-31 with its lunar date, worked out from the official
// rules on an astronomical ephemeris rather than from a table:
//   - days are counted in Beijing time: UTC+8 (120 degrees east), except from
//     1912 to 1928, whose calendars were reckoned in Beijing's local mean time
//     (116 deg 25 min east, UTC+7:45:40); this moves three new moons that fell
//     just after midnight UTC+8 (1914-11-18, 1916-02-04, 1920-11-11) to the
//     day before, as those years' calendars have them;
//   - a month runs from the day of one new moon to the day before the next;
//   - the month holding the winter solstice is month 11;
//   - when 13 months lie between two such months, the first of them without a
//     major solar term (sun longitude a multiple of 30 degrees) is the leap month.
// Needs the npm package astronomy-engine, installed outside the repository:
//   npm install --prefix /tmp/lunardev astronomy-engine
//   NODE_PATH=/tmp/lunardev/node_modules node scripts/dev/lunar_golden.js > tests/calendar/lunar_golden.txt
// With --margins it lists instead the new moons and major terms that fall
// within 10 minutes of Beijing midnight, where the day assignment is fragile.
'use strict';
const A = require('astronomy-engine');

const DAY_MS = 86400000;
const LOCAL_TIME_FROM_MS = Date.UTC(1911, 11, 31, 16);  // 1912-01-01 00:00 at UTC+8
const LOCAL_TIME_UNTIL_MS = Date.UTC(1928, 11, 31, 16);  // 1929-01-01 00:00 at UTC+8
const beijingOffsetMs = (date) =>
    date.getTime() >= LOCAL_TIME_FROM_MS && date.getTime() < LOCAL_TIME_UNTIL_MS
        ? (7 * 3600 + 45 * 60 + 40) * 1000
        : 8 * 3600000;
const beijingDay = (date) => Math.floor((date.getTime() + beijingOffsetMs(date)) / DAY_MS);
const minutesFromMidnight = (date) => {
    const ms = (((date.getTime() + beijingOffsetMs(date)) % DAY_MS) + DAY_MS) % DAY_MS;
    return Math.min(ms, DAY_MS - ms) / 60000;
};
const dayText = (day) => new Date(day * DAY_MS).toISOString().slice(0, 10).replace(/-/g, '');

const STEMS = '甲乙丙丁戊己庚辛壬癸';
const BRANCHES = '子丑寅卯辰巳午未申酉戌亥';
const ANIMALS = '鼠牛虎兔龙蛇马羊猴鸡狗猪';
// Solar terms by sun longitude / 15, starting at 0 degrees (春分).
const TERMS = ['春分', '清明', '谷雨', '立夏', '小满', '芒种', '夏至', '小暑', '大暑', '立秋', '处暑', '白露',
               '秋分', '寒露', '霜降', '立冬', '小雪', '大雪', '冬至', '小寒', '大寒', '立春', '雨水', '惊蛰'];

const margins = process.argv.includes('--margins');
const fragile = [];

// New moons from autumn 1899 to spring 2051.
const newMoons = [];
for (let t = A.SearchMoonPhase(0, new Date(Date.UTC(1899, 8, 1)), 40); t.date < new Date(Date.UTC(2051, 3, 1));
     t = A.SearchMoonPhase(0, new Date(t.date.getTime() + DAY_MS), 40)) {
    newMoons.push(beijingDay(t.date));
    if (minutesFromMidnight(t.date) < 10) fragile.push(`new moon ${t.date.toISOString()}`);
}
// All 24 solar terms over the same span, by Beijing day.
const termOnDay = new Map();
const majorTermDays = [];
const winterSolstices = [];
for (let year = 1899; year <= 2050; ++year) {
    for (let k = 0; k < 24; ++k) {
        const t = A.SearchSunLongitude(k * 15, new Date(Date.UTC(year, 0, 1)), 366);
        const day = beijingDay(t.date);
        termOnDay.set(day, TERMS[k]);
        if (k % 2 === 0) {
            majorTermDays.push(day);
            if (minutesFromMidnight(t.date) < 10) fragile.push(`${TERMS[k]} ${t.date.toISOString()}`);
        }
        if (k === 18) winterSolstices.push(day);
    }
}
if (margins) {
    console.log(fragile.join('\n'));
    process.exit(0);
}
majorTermDays.sort((a, b) => a - b);
winterSolstices.sort((a, b) => a - b);
const hasMajorTerm = (start, end) => majorTermDays.some((d) => d >= start && d < end);
const monthIndexOf = (day) => {
    let i = newMoons.length - 1;
    while (newMoons[i] > day) --i;
    return i;
};

// Number each month: walk from one month 11 to the next.
const label = new Array(newMoons.length).fill(null);  // {month, leap}
for (let s = 0; s + 1 < winterSolstices.length; ++s) {
    const first = monthIndexOf(winterSolstices[s]);
    const next = monthIndexOf(winterSolstices[s + 1]);
    const leapYear = next - first === 13;
    let leapTaken = false;
    let month = 11;
    label[first] = {month: 11, leap: false};
    for (let i = first + 1; i < next; ++i) {
        if (leapYear && !leapTaken && !hasMajorTerm(newMoons[i], newMoons[i + 1])) {
            leapTaken = true;
            label[i] = {month, leap: true};
        } else {
            month = month % 12 + 1;
            label[i] = {month, leap: false};
        }
    }
}

const first = Math.round(Date.UTC(1901, 0, 1) / DAY_MS);
const last = Math.round(Date.UTC(2049, 11, 31) / DAY_MS);
const out = [];
let lunarYear = 1900;  // 1901-01-01 lies in lunar 1900, month 11
let prevMonth = 11;
for (let day = first; day <= last; ++day) {
    const i = monthIndexOf(day);
    const {month, leap} = label[i];
    if (month === 1 && !leap && prevMonth !== 1) ++lunarYear;
    prevMonth = month;
    const cycle = ((lunarYear - 4) % 60 + 60) % 60;
    const ganzhi = STEMS[cycle % 10] + BRANCHES[cycle % 12] + ANIMALS[cycle % 12];
    const term = termOnDay.get(day);
    out.push(`${dayText(day)} ${lunarYear} ${month} ${leap ? 1 : 0} ${day - newMoons[i] + 1} ${ganzhi}` +
             (term ? ` ${term}` : ''));
}
process.stdout.write(out.join('\n') + '\n');
