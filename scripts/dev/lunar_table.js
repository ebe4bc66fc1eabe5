// Development only: prints the rows of the lunar year table in
// src/calendar/lunartable.cpp from the output of the npm package
// lunar-javascript (its dates only; none of its code is used), and the
// solar-term digits from tests/calendar/lunar_golden.txt.
//   npm install --prefix /tmp/lunardev lunar-javascript
//   NODE_PATH=/tmp/lunardev/node_modules node scripts/dev/lunar_table.js [GOLDEN]
'use strict';
const {Solar} = require('lunar-javascript');
const fs = require('fs');

const DAY_MS = 86400000;
const years = new Map();  // lunar year -> {newYear, months: [{month, leap, days}]}
for (let t = Date.UTC(1900, 0, 1); t <= Date.UTC(2050, 1, 28); t += DAY_MS) {
    const d = new Date(t);
    const lunar = Solar.fromYmd(d.getUTCFullYear(), d.getUTCMonth() + 1, d.getUTCDate()).getLunar();
    const year = lunar.getYear();
    if (year < 1900 || year > 2049) continue;
    if (!years.has(year)) years.set(year, {newYear: d, months: []});
    const entry = years.get(year);
    const month = Math.abs(lunar.getMonth());
    const leap = lunar.getMonth() < 0;
    const last = entry.months[entry.months.length - 1];
    if (!last || last.month !== month || last.leap !== leap) entry.months.push({month, leap, days: 0});
    entry.months[entry.months.length - 1].days += 1;
}
for (const [year, {newYear, months}] of years) {
    let bits = 0;
    let leapMonth = 0;
    let leapLong = 0;
    for (const m of months) {
        if (m.leap) {
            leapMonth = m.month;
            leapLong = m.days === 30 ? 1 : 0;
        } else if (m.days === 30) {
            bits |= 1 << (m.month - 1);
        }
    }
    const jan1 = Date.UTC(newYear.getUTCFullYear(), 0, 1);
    const offset = Math.round((newYear.getTime() - jan1) / DAY_MS);
    console.log(`    {${offset}, 0x${bits.toString(16).padStart(3, '0')}, ${leapMonth}, ${leapLong}},  // ${year}`);
}

// Solar terms: for each Gregorian year, the day of month of its 24 terms from
// 小寒 on, as digits above the earliest day each term takes.
const golden = process.argv[2];
if (golden) {
    const order = ['小寒', '大寒', '立春', '雨水', '惊蛰', '春分', '清明', '谷雨', '立夏', '小满', '芒种', '夏至',
                   '小暑', '大暑', '立秋', '处暑', '白露', '秋分', '寒露', '霜降', '立冬', '小雪', '大雪', '冬至'];
    const byYear = new Map();
    for (const line of fs.readFileSync(golden, 'utf8').split('\n')) {
        const f = line.split(' ');
        if (f.length < 7) continue;
        const y = +f[0].slice(0, 4);
        if (!byYear.has(y)) byYear.set(y, new Array(24));
        byYear.get(y)[order.indexOf(f[6])] = +f[0].slice(6, 8);
    }
    const base = order.map((_, k) => Math.min(...[...byYear.values()].map((days) => days[k])));
    console.log('base', base.join(', '));
    for (const [y, days] of byYear) console.log(`    "${days.map((d, k) => d - base[k]).join('')}",  // ${y}`);
}
