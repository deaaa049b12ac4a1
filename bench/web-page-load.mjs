// How long a lesson's web page takes to load in a headless browser:
//   node web-page-load.mjs CHROMIUM PAGE [RUNS]
// opens the page RUNS times (7), each in a fresh browser context, and prints
// the median and the slowest of two times: from the start of the navigation
// to the end of the load event (everything parsed, laid out and the script
// run), and to the first paint.
import { chromium } from "playwright-core";
import { pathToFileURL } from "node:url";

const [executablePath, page, runsText] = process.argv.slice(2);
const runs = Math.max(1, parseInt(runsText || "7", 10));
const browser = await chromium.launch({
  executablePath,
  headless: true,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});
const loads = [];
const paints = [];
try {
  // A first load fills the file cache; it does not count.
  for (let run = 0; run <= runs; run++) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const tab = await context.newPage();
    await tab.goto(pathToFileURL(page).href, { waitUntil: "load" });
    const timing = await tab.evaluate(() => {
      const navigation = performance.getEntriesByType("navigation")[0];
      const paint = performance.getEntriesByName("first-contentful-paint")[0];
      return { load: navigation.loadEventEnd, paint: paint ? paint.startTime : NaN,
               shown: document.querySelectorAll("article.step.now").length };
    });
    if (timing.shown !== 1)
      throw new Error("the page did not show its first step");
    if (run > 0) {
      loads.push(timing.load);
      paints.push(timing.paint);
    }
    await context.close();
  }
} finally {
  await browser.close();
}
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`load_ms_median ${median(loads).toFixed(0)}`);
console.log(`load_ms_slowest ${Math.max(...loads).toFixed(0)}`);
console.log(`paint_ms_median ${median(paints).toFixed(0)}`);
console.log(`runs ${runs}`);
