// Every check of the lesson's web page in one session of a real browser:
//   node check-page.mjs CHROMIUM SAMPLES
// SAMPLES holds page.html, the worked union's page, and step-N.png, the
// program's own picture of each step. Prints a line for each check and ends
// with status 1 at the first that fails.
import { chromium } from "playwright-core";
import { readdirSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { pathToFileURL } from "node:url";
import path from "node:path";

const [executablePath, samples] = process.argv.slice(2);
const pageFile = path.join(samples, "page.html");
const pageUrl = pathToFileURL(pageFile).href;
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

let failures = 0;
function check(what, ok, detail = "") {
  console.log(`${ok ? "PASS" : "FAIL"}: ${what}${ok || !detail ? "" : ` (${detail})`}`);
  if (!ok)
    failures++;
}

// The flags keep the browser from reaching out on its own, which a closed
// network refuses many times over; the browser driver passes --no-sandbox
// itself, and makes a fresh profile for every launch.
const browser = await chromium.launch({
  executablePath,
  headless: true,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync"],
});

// A page of its own context, which records every console error, script
// error and request that is not the page's own file.
async function open(options, address = pageUrl) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, deviceScaleFactor: 1, ...options });
  const page = await context.newPage();
  const seen = { errors: [], outside: [] };
  page.on("console", message => { if (message.type() === "error") seen.errors.push(message.text()); });
  page.on("pageerror", error => seen.errors.push(String(error)));
  page.on("request", request => {
    if (request.url().split("#")[0] !== pageUrl)
      seen.outside.push(request.url());
  });
  await page.goto(address);
  return { context, page, seen };
}

// The step shown: its number, sentence, picture and what the live region says.
async function shown(page) {
  return page.evaluate(() => {
    const now = [...document.querySelectorAll("article.step")].filter(step => step.offsetParent !== null);
    return {
      visible: now.map(step => step.id),
      sentence: now.length === 1 ? now[0].querySelector(".sentence").textContent : "",
      picture: now.length === 1 ? now[0].querySelector("svg").innerHTML : "",
      announced: document.getElementById("announce").textContent,
      hash: window.location.hash,
    };
  });
}

try {
  // With scripts: one step at a time, moved by the keys.
  const { context, page, seen } = await open({});
  // One picture of the program's for each step the lesson made.
  const made = readdirSync(samples).filter(name => /^step-\d+\.png$/.test(name)).length;
  const count = await page.locator("article.step").count();
  check("the page has every step the lesson made, more than five", count === made && count > 5,
        `${count} steps on the page, ${made} made`);
  const first = await shown(page);
  check("the page opens at step 1 alone", first.visible.length === 1 && first.visible[0] === "step-1",
        first.visible.join(" "));
  check("the live region says step 1's sentence", first.announced.includes(first.sentence) && first.sentence !== "");
  await page.keyboard.press("ArrowRight");
  const second = await shown(page);
  check("Right moves to step 2", second.visible[0] === "step-2" && second.hash === "#step-2", second.visible.join(" "));
  check("Right changes the sentence and the live region",
        second.sentence !== first.sentence && second.announced.includes(second.sentence));
  check("Right changes the picture", second.picture !== first.picture);
  await page.keyboard.press("End");
  check("End goes to the last step", (await shown(page)).visible[0] === `step-${count}`);
  await page.keyboard.press("PageUp");
  check("PageUp goes back a step", (await shown(page)).visible[0] === `step-${count - 1}`);
  await page.keyboard.press("Home");
  check("Home goes to the first step", (await shown(page)).visible[0] === "step-1");
  await page.keyboard.press("PageDown");
  check("PageDown goes on a step", (await shown(page)).visible[0] === "step-2");
  await page.goBack();
  check("Back returns to the step before", (await shown(page)).visible[0] === "step-1");
  await page.goBack();
  check("Back again returns to the step before that", (await shown(page)).visible[0] === `step-${count - 1}`);
  await page.locator("#slider").fill("4");
  check("the slider moves to its step", (await shown(page)).visible[0] === "step-4");
  await page.getByRole("button", { name: "Forward" }).click();
  check("the Forward button moves on", (await shown(page)).visible[0] === "step-5");
  // The cost table scrolls by the arrows while it has the focus, and the
  // step stays.
  await page.locator("#cost .scroll").focus();
  await page.keyboard.press("ArrowRight");
  check("Right in the cost table leaves the step alone", (await shown(page)).visible[0] === "step-5");
  check("no console error and no request outside the file", seen.errors.length === 0 && seen.outside.length === 0,
        [...seen.errors, ...seen.outside].join("; "));

  // The focus is visible on every control, reached by Tab.
  await page.locator("body").focus();
  await page.keyboard.press("Tab");
  await page.keyboard.press("Tab");
  const focus = await page.evaluate(() => {
    const element = document.activeElement;
    const style = getComputedStyle(element);
    return { tag: element.tagName, outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
  });
  check("the focus is visible", focus.outline !== "none" && focus.width >= 2, JSON.stringify(focus));
  await context.close();

  // Play goes on by itself at the speed chosen, and Pause holds; the page's
  // clock is the driver's, so no real time passes.
  {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    const page = await context.newPage();
    await page.clock.install();
    await page.goto(pageUrl);
    await page.selectOption("#speed", "700");
    await page.getByRole("button", { name: "Play" }).click();
    await page.clock.runFor(1500);
    const playing = (await shown(page)).visible[0];
    await page.getByRole("button", { name: "Pause" }).click();
    await page.clock.runFor(5000);
    const paused = (await shown(page)).visible[0];
    check("Play moves two steps in 1.5 s at 0.7 s a step, and Pause holds", playing === "step-3" && paused === "step-3",
          `${playing}, then ${paused}`);
    await context.close();
  }

  // A link to one step opens at it.
  {
    const { context, page, seen } = await open({}, `${pageUrl}#step-5`);
    const opened = await shown(page);
    check("#step-5 opens at step 5", opened.visible.length === 1 && opened.visible[0] === "step-5",
          opened.visible.join(" "));
    check("the announcement names step 5's sentence", opened.announced.includes(opened.sentence));
    check("no error opening at a step", seen.errors.length === 0 && seen.outside.length === 0);
    await context.close();
  }

  // Without scripts every step is on the page, in order.
  {
    const { context, page, seen } = await open({ javaScriptEnabled: false });
    const all = await shown(page);
    const expected = Array.from({ length: count }, (_, i) => `step-${i + 1}`);
    check("without scripts every step is shown, in order", all.visible.join(" ") === expected.join(" "),
          all.visible.join(" "));
    check("without scripts the player is hidden", !(await page.locator("#player").isVisible()));
    check("without scripts nothing is fetched", seen.outside.length === 0, seen.outside.join(" "));
    await context.close();
  }

  // The page's picture of a step against the program's own picture of it.
  {
    const { context, page } = await open({});
    const pixels = async step => {
      await page.evaluate(n => { window.location.hash = `#step-${n}`; }, step);
      const svg = page.locator(`#step-${step} svg`);
      await svg.evaluate(element => {
        element.style.width = "737px";
        element.style.height = "281px";
        element.style.border = "0";
      });
      // The picture may start between two pixels of the page; the shot is
      // taken of the whole pixels it covers, at its own size.
      const box = await svg.boundingBox();
      const clip = { x: Math.round(box.x), y: Math.round(box.y), width: 737, height: 281 };
      return (await page.screenshot({ clip })).toString("base64");
    };
    const program = step => readFileSync(path.join(samples, `step-${step}.png`)).toString("base64");
    // Both pictures in grey, each pixel the mean of the 3 x 3 around it, so
    // that antialiasing and an edge drawn a pixel off keep their ink in the
    // same place and a wrong key or a missing edge does not; a pixel differs
    // where the two means are more than 40 of 255 apart. Besides the share
    // of such pixels, the most in any one cell of the layout's 38-pixel grid.
    const compare = (a, b) => page.evaluate(async ([a, b]) => {
      const load = async data => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = document.createElement("canvas");
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        return context.getImageData(0, 0, image.width, image.height);
      };
      const [one, two] = [await load(a), await load(b)];
      if (one.width !== two.width || one.height !== two.height)
        return { size: `${one.width}x${one.height} against ${two.width}x${two.height}`, share: 1, cell: 1e9 };
      const { width, height } = one;
      const blurred = image => {
        const grey = new Float64Array(width * height);
        for (let i = 0; i < width * height; i++)
          grey[i] = 0.299 * image.data[4 * i] + 0.587 * image.data[4 * i + 1] + 0.114 * image.data[4 * i + 2];
        const out = new Float64Array(width * height);
        for (let y = 0; y < height; y++) {
          for (let x = 0; x < width; x++) {
            let sum = 0, count = 0;
            for (let dy = -1; dy <= 1; dy++) {
              for (let dx = -1; dx <= 1; dx++) {
                const u = x + dx, v = y + dy;
                if (u >= 0 && v >= 0 && u < width && v < height) {
                  sum += grey[v * width + u];
                  count++;
                }
              }
            }
            out[y * width + x] = sum / count;
          }
        }
        return out;
      };
      const [p, q] = [blurred(one), blurred(two)];
      const columns = Math.floor(width / 38) + 1;
      const cells = new Int32Array(columns * (Math.floor(height / 38) + 1));
      let different = 0;
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
          if (Math.abs(p[y * width + x] - q[y * width + x]) > 40) {
            different++;
            cells[Math.floor(y / 38) * columns + Math.floor(x / 38)]++;
          }
        }
      }
      return { share: different / (width * height), cell: Math.max(...cells) };
    }, [a, b]);
    const shares = [];
    const cells = [];
    for (let step = 1; step <= count; step++) {
      const result = await compare(await pixels(step), program(step));
      if (result.size)
        console.log(`  step ${step}: the pictures differ in size, ${result.size}`);
      shares.push(result.share);
      cells.push(result.cell);
    }
    // A wrong key differs in a dozen or more pixels of its cell, blurred.
    const worst = Math.max(...shares), most = Math.max(...cells);
    check("every step's picture matches the program's PNG within antialiasing", worst < 0.001 && most < 6,
          `worst share of differing pixels ${worst.toFixed(5)}, most in a cell ${most}`);
    console.log(`  differing pixels per step: ${shares.map(share => share.toFixed(5)).join(" ")}; ` +
                `most in a cell: ${cells.join(" ")}`);
    // The comparison must see a real difference: step 2 against step 3,
    // which differ by the merge of the two root lists.
    const other = await compare(await pixels(2), program(3));
    check("a step's picture does not match another step's PNG", other.cell >= 6,
          `most in a cell ${other.cell}`);
    await context.close();
  }

  // An accessibility audit in both colour schemes, at a phone's width and a 4K screen's.
  // The last audit is of every step shown as without scripts (which would
  // keep the audit's own script from running too).
  for (const [scheme, width, all] of [["light", 1280], ["dark", 1280], ["light", 360], ["dark", 3840],
                                      ["dark", 1280, true]]) {
    const { context, page } = await open({ colorScheme: scheme, viewport: { width, height: 800 } });
    if (all) {
      await page.evaluate(() => {
        document.documentElement.classList.remove("js");
        document.getElementById("player").hidden = true;
      });
      check("as without scripts, every step is shown for the audit",
            (await shown(page)).visible.length === await page.locator("article.step").count());
    }
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    const what = `${scheme}, ${width} px wide${all ? ", every step shown" : ""}`;
    check(`${what}: nothing wider than the window`, overflow <= 0, `${overflow} px too wide`);
    await page.addScriptTag({ content: axeSource });
    const found = await page.evaluate(async () => {
      const result = await window.axe.run(document, { resultTypes: ["violations"] });
      return result.violations.map(v => `${v.id}: ${v.nodes.length} (${v.nodes[0].target.join(" ")})`);
    });
    check(`${what}: the accessibility audit finds no violations`, found.length === 0,
          found.join("; "));
    if (process.env.QUORVEL_WEB_SCREENSHOT && scheme === "light" && width === 1280 && !all) {
      await page.evaluate(() => { window.location.hash = "#step-4"; });
      await page.screenshot({ path: process.env.QUORVEL_WEB_SCREENSHOT, fullPage: true });
    }
    await context.close();
  }
} finally {
  await browser.close();
}
console.log(failures === 0 ? "All web page checks passed." : `${failures} web page checks failed.`);
process.exit(failures === 0 ? 0 : 1);
