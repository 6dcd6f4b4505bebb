// The menu's panels in a phone's browser, by touch: the fighter grid, the shop and the daily
// reward, each purchase surviving a reload; and the phone screenshots of the panels and the guide.
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { describe, it, before, after } = require("node:test");
const {
    SITE, PROFILE_KEY, PHONE, openPhonePage, waitForStatus, buttonPosition, startPhoneSuite,
    stopPhoneSuite,
} = require("./support.js");

const SHOTS = path.resolve(process.env.GAME_SCREENSHOT_DIR || path.join(SITE, "screenshots"));
const { width: W, height: H } = PHONE.viewport;

let site, browser, menu;

before(async () => {
    ({ site, browser, menu } = await startPhoneSuite(SHOTS));
});

after(() => stopPhoneSuite(site, browser));

async function tap(page, objectPath) {
    const p = buttonPosition(menu, objectPath, W, H);
    await page.touchscreen.tap(p.x, p.y);
    await page.waitForTimeout(250);
}

function storedProfile(page) {
    return page.evaluate((key) => JSON.parse(localStorage.getItem(key) || "null"), PROFILE_KEY);
}

// A returning player past the first-run guide; written once, before the game's first start only,
// so a reload finds what the game saved.
async function openReturningPlayer() {
    const { context, page } = await openPhonePage(browser);
    await context.addInitScript((key) => {
        if (localStorage.getItem(key) === null) localStorage.setItem(key, JSON.stringify({ firstTime: 0 }));
    }, PROFILE_KEY);
    await page.goto(site.url);
    await waitForStatus(page, "the menu", (s) => s.scene === 0 && s.frame > 0);
    await page.waitForTimeout(300);
    return { context, page };
}

const walletIs = (page, what, coins) => waitForStatus(page, what, (s, c) => s.wallet === c, 10000, coins);

describe("the menu's panels by touch", () => {
    it("buys a fighter in the grid, weapons in the shop and the daily reward, and keeps them across a reload", async () => {
        const { context, page } = await openReturningPlayer();
        await walletIs(page, "the first-run wallet", 3000);

        await tap(page, "Canvas/Main/Buttons/Fighters");
        await page.screenshot({ path: path.join(SHOTS, "web-menu-grid.png") });
        await tap(page, "Canvas/SelectChar/Tile1"); // 1500
        await walletIs(page, "the grid's sale", 1500);
        let saved = await storedProfile(page);
        assert.equal(saved["1"], 1, "fighter 1 unlocked");
        assert.equal(saved.indexPlayer, 1, "and chosen");
        await tap(page, "Canvas/SelectChar/Close");

        await tap(page, "Canvas/Main/Buttons/Shop");
        await tap(page, "Canvas/Shop/BuyItem"); // ten stars for 150
        await walletIs(page, "the shop's sale", 1350);
        await page.screenshot({ path: path.join(SHOTS, "web-menu-shop.png") });
        await tap(page, "Canvas/Shop/Close");

        await tap(page, "Canvas/Main/Buttons/DailyReward");
        await page.screenshot({ path: path.join(SHOTS, "web-menu-calendar.png") });
        await tap(page, "Canvas/Calendar/Day1"); // 300
        await walletIs(page, "the daily reward", 1650);
        await tap(page, "Canvas/RewardReceived/Ok");
        await tap(page, "Canvas/Main/Buttons/DailyReward"); // nothing waits any more today
        await page.waitForTimeout(300);
        assert.equal((await storedProfile(page)).Coin, 1650, "a day pays once");

        await tap(page, "Canvas/Main/Buttons/Settings");
        await page.screenshot({ path: path.join(SHOTS, "web-menu-settings.png") });

        await page.reload();
        await waitForStatus(page, "the menu after a reload", (s) => s.scene === 0 && s.frame > 0);
        await walletIs(page, "the wallet after a reload", 1650);
        saved = await storedProfile(page);
        assert.equal(saved["1"], 1);
        assert.equal(saved.Item, 15);
        assert.equal(saved.currentDayReward, 2);
        assert.equal(saved.dailyReward, 0);
        await context.close();
    });

    it("shows a new player the guide, which a tap moves on", async () => {
        const { context, page } = await openPhonePage(browser);
        await page.goto(site.url);
        await waitForStatus(page, "the menu", (s) => s.scene === 0 && s.frame > 0);
        await page.waitForTimeout(300);
        await tap(page, "Canvas/Guide/Welcome/Next");
        for (let i = 0; i < 4; ++i) await tap(page, "Canvas/Main/Next");
        await page.screenshot({ path: path.join(SHOTS, "web-menu-guide.png") });
        await tap(page, "Canvas/Main/Unlock"); // fighter 4 costs 3000: the whole first-run wallet
        await walletIs(page, "the guide's unlock", 0);
        const saved = await storedProfile(page);
        assert.equal(saved.firstTime, 0, "the guide is over for good");
        assert.equal(saved.currentId, 4, "the fighter just bought plays next");
        await context.close();
    });
});
