// The browser game's start, measured over several fresh page loads (a benchmark, not a test: the
// figures go in the README's "Measured" section). Each load gets its own browser context (no cache,
// no storage), on the browser tests' phone-shaped page in Debian's headless Chromium.
//
//   node web/measure-start.js [--runs N]      (after scripts/build-web; GAME_WEB_DIR as the tests)
//
// Prints, from the page's own performance timeline (counted from the start of the page's loading):
// when game.wasm has arrived, when the game's main() runs, its first frame and the first frame
// that can answer a tap (goal <= 500 ms).
"use strict";

const { serveSite, launchChromium, openPhonePage, waitForStatus } = require("./tests/support.js");

function summary(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const median = sorted[Math.floor(sorted.length / 2)];
    return `median ${median.toFixed(0)} ms, range ${sorted[0].toFixed(0)}–${sorted[sorted.length - 1].toFixed(0)}`;
}

async function measureOnce(browser, url) {
    const { context, page } = await openPhonePage(browser);
    await page.goto(url);
    await waitForStatus(page, "the first interactive frame", (s) => s.firstInteractiveMs > 0);
    const figures = await page.evaluate(() => {
        const mark = (name) => performance.getEntriesByName(name)[0]?.startTime ?? NaN;
        const wasm = performance.getEntriesByType("resource").find((r) => r.name.endsWith("game.wasm"));
        return {
            wasmArrived: wasm ? wasm.responseEnd : NaN,
            main: mark("game-main"),
            firstFrame: mark("game-first-frame"),
            interactive: mark("game-interactive"),
        };
    });
    await context.close();
    return figures;
}

async function main() {
    const at = process.argv.indexOf("--runs");
    const runs = at > 0 ? Math.max(1, Number(process.argv[at + 1]) || 1) : 8;
    const site = await serveSite();
    const browser = await launchChromium();
    const all = [];
    try {
        await measureOnce(browser, site.url); // the browser's own first start is not the page's
        for (let i = 0; i < runs; ++i) all.push(await measureOnce(browser, site.url));
    } finally {
        await browser.close();
        await site.close();
    }
    console.log(`${runs} page loads, from the start of the page's loading:`);
    for (const [key, what] of [["wasmArrived", "game.wasm downloaded"], ["main", "game main() runs"],
                               ["firstFrame", "first frame"], ["interactive", "first interactive frame (goal <= 500)"]])
        console.log(`  ${what.padEnd(40)} ${summary(all.map((f) => f[key]))}`);
}

main().catch((e) => {
    console.error(e);
    process.exit(1);
});
