// Development only: the node side of scripts/bench_lunar.sh. Reads dates
// (YYYY-MM-DD, one a line) and writes for each the line vantrell-cli lunar
// writes, "lunarYear month leap(0/1) day 干支 生肖", through an npm package:
//   node lunar_bench_node.js PACKAGE < dates > lines   (PACKAGE: lunar-javascript or solarlunar)
'use strict';
const fs = require('fs');

const convert = {
    'lunar-javascript': () => {
        const {Solar} = require('lunar-javascript');
        return (y, m, d) => {
            const lunar = Solar.fromYmd(y, m, d).getLunar();
            const month = lunar.getMonth();
            return `${lunar.getYear()} ${Math.abs(month)} ${month < 0 ? 1 : 0} ${lunar.getDay()} ` +
                   `${lunar.getYearInGanZhi()} ${lunar.getYearShengXiao()}`;
        };
    },
    'solarlunar': () => {
        const solarLunar = require('solarlunar');
        const s = solarLunar.default || solarLunar;
        return (y, m, d) => {
            const r = s.solar2lunar(y, m, d);
            return `${r.lYear} ${r.lMonth} ${r.isLeap ? 1 : 0} ${r.lDay} ${r.gzYear} ${r.animal}`;
        };
    },
}[process.argv[2]];
if (!convert) {
    process.stderr.write('usage: node lunar_bench_node.js lunar-javascript|solarlunar < dates\n');
    process.exit(2);
}
const toLunar = convert();
const lines = fs.readFileSync(0, 'utf8').split('\n');
const out = [];
for (const line of lines) {
    if (line.length !== 10) continue;
    out.push(toLunar(+line.slice(0, 4), +line.slice(5, 7), +line.slice(8, 10)));
}
fs.writeSync(1, out.join('\n') + '\n');
