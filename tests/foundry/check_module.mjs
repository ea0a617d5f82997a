// Reads a module written by --format foundry-module as Foundry's official
// command-line tool reads packs (extractPack, on copies: opening a LevelDB
// rewrites it), and compares what it finds with the program's own output:
// the game master's entries with the --format foundry lines of the same run,
// the scenes' walls and lights with the --format uvtt files of the same run
// (every floor's, each matched to the scene whose background is its image).
// Then packs the --format foundry lines with compilePack and unpacks them
// again. Prints "ok: ..." lines, or "FAIL: ..." lines and exits 1.
//
//   node check_module.mjs MODULE_DIR JOURNAL_JSONL UVTT_FILE... WORK_DIR
import fs from "node:fs";
import path from "node:path";
import { isDeepStrictEqual } from "node:util";
import { compilePack, extractPack } from "@foundryvtt/foundryvtt-cli";

const [moduleDir, journalFile, ...rest] = process.argv.slice(2);
const work = rest.pop();
const uvttFiles = rest;
let failures = 0;
const check = (what, ok) => {
  if (ok) console.log(`ok: ${what}`);
  else { console.log(`FAIL: ${what}`); failures++; }
};

async function unpack(pack, name) {
  const copy = path.join(work, `${name}-db`), out = path.join(work, `${name}-src`);
  fs.cpSync(pack, copy, { recursive: true });
  await extractPack(copy, out);
  return fs.readdirSync(out).map(f => JSON.parse(fs.readFileSync(path.join(out, f), "utf8")));
}

const manifest = JSON.parse(fs.readFileSync(path.join(moduleDir, "module.json"), "utf8"));
check("the module's id is its folder's name", manifest.id === path.basename(moduleDir));
check("it is for Foundry 12 and 13",
      manifest.compatibility?.minimum === "12" && manifest.compatibility?.verified === "13");
const packOf = type => manifest.packs.find(p => p.type === type);
check("it names a pack of journal entries and one of scenes", packOf("JournalEntry") && packOf("Scene"));

const journal = fs.readFileSync(journalFile, "utf8").trim().split("\n").map(l => JSON.parse(l));
const entries = await unpack(path.join(moduleDir, packOf("JournalEntry").path), "journal");
const gm = entries.filter(e => e.flags?.hostelry?.recipe);
const players = entries.filter(e => !e.flags?.hostelry?.recipe);
const byId = list => Object.fromEntries(list.map(e => [e._id, e]));
check(`the game master's entries are the ${journal.length} --format foundry entries`,
      gm.length === journal.length && isDeepStrictEqual(byId(gm), byId(journal)));
check("each inn has a players' entry of its own, without the recipe",
      players.length === journal.length &&
      journal.every(j => players.some(p => p.name === `${j.name} (players)`)) &&
      players.every(p => !JSON.stringify(p).includes(journal[0].flags.hostelry.recipe.split(" ").slice(0, 3).join(" "))));
check("each players' entry shows the battle map of its scene",
      players.every(p => p.pages.some(page => page.type === "image" &&
                                              fs.existsSync(path.join(moduleDir, page.src.replace(`modules/${manifest.id}/`, ""))))));
check("every page has its key under its entry",
      entries.every(e => e._key === `!journal!${e._id}` &&
                         e.pages.every(p => p._key === `!journal.pages!${e._id}.${p._id}`)));

const scenes = await unpack(path.join(moduleDir, packOf("Scene").path), "scenes");
// Each battle map file (every floor of every inn) is the map of one scene:
// the one whose background is its image.
const uvtts = uvttFiles.map(f => JSON.parse(fs.readFileSync(f, "utf8")));
const imageOf = scene => path.join(moduleDir, scene.background.src.replace(`modules/${manifest.id}/`, ""));
// (Two inns may draw the same map: each file goes to one scene.)
const taken = new Set();
const matched = scenes.map(scene => {
  const found = uvtts.findIndex((u, i) => !taken.has(i) && scene.background.src.startsWith(`modules/${manifest.id}/`) &&
    fs.existsSync(imageOf(scene)) && fs.readFileSync(imageOf(scene)).equals(Buffer.from(u.image, "base64")));
  taken.add(found);
  return found;
});
check(`a scene per battle map (${scenes.length} of ${uvtts.length}), its background the map's image in the module`,
      scenes.length === uvtts.length && matched.every(i => i >= 0) && new Set(matched).size === matched.length);
const grounds = scenes.filter(s => s.notes.length > 0);
check(`a ground floor's scene per inn (${grounds.length}), whose note at the door opens the inn's entry`,
      grounds.length === journal.length &&
      grounds.every(s => s.notes.length === 1 && s.notes[0].entryId === s.journal) &&
      journal.every(j => grounds.some(s => s.journal === j._id)));
check("every floor above is named for its floor and linked to its inn's entry",
      scenes.filter(s => s.notes.length === 0).every(s => / \(upper floor \d+\)$/.test(s.name) &&
                                                           journal.some(j => j._id === s.journal)));
const key = ([x0, y0, x1, y1]) =>
  (x0 < x1 || (x0 === x1 && y0 <= y1) ? [x0, y0, x1, y1] : [x1, y1, x0, y0]).map(v => v.toFixed(3)).join(",");
const sorted = list => [...list].sort();
// Foundry keeps whole pixels: a point between two is rounded up.
const whole = v => Math.floor(v + 0.5);
scenes.forEach((scene, i) => {
  if (matched[i] < 0) return;
  const uvtt = uvtts[matched[i]];
  const name = `scene "${scene.name}"`;
  const px = uvtt.resolution.pixels_per_grid;
  check(`the ${name} has the map's size, grid and no padding`,
        scene.width === uvtt.resolution.map_size.x * px && scene.height === uvtt.resolution.map_size.y * px &&
        scene.grid.size === px && scene.padding === 0);
  const lines = list => list.flatMap(l => l.slice(1).map((p, i) => key([l[i].x * px, l[i].y * px, p.x * px, p.y * px])));
  const portal = p => key([p.bounds[0].x * px, p.bounds[0].y * px, p.bounds[1].x * px, p.bounds[1].y * px]);
  const walls = kind => scene.walls.filter(kind).map(w => key(w.c));
  check(`the ${name}'s walls are the battle map's`,
        isDeepStrictEqual(sorted(walls(w => w.door === 0 && w.sight > 0 && w.sound > 0)), sorted(lines(uvtt.line_of_sight))));
  // The partitions stop sight, the furniture only feet; both are the
  // battle map's objects.
  check(`the ${name}'s partitions and furniture block as the battle map's objects do`,
        isDeepStrictEqual(sorted(walls(w => w.door === 0 && w.sound === 0)), sorted(lines(uvtt.objects_line_of_sight))));
  check(`the ${name}'s doors and windows are the battle map's portals`,
        isDeepStrictEqual(sorted(walls(w => w.door === 1)), sorted(uvtt.portals.filter(p => p.closed).map(portal))) &&
        isDeepStrictEqual(sorted(walls(w => w.door === 0 && w.sight === 0 && w.sound > 0)),
                          sorted(uvtt.portals.filter(p => !p.closed).map(portal))));
  const light = (x, y, feet) => [x, y, feet].map(v => v.toFixed(3)).join(",");
  check(`the ${name}'s lights are the battle map's`,
        isDeepStrictEqual(sorted(scene.lights.map(l => light(l.x, l.y, l.config.dim))),
                          sorted(uvtt.lights.map(l => light(whole(l.position.x * px), whole(l.position.y * px),
                                                            l.range * 5)))));
});

// The one-line entries, packed by the tool itself and unpacked again.
const source = path.join(work, "lines");
fs.mkdirSync(source);
journal.forEach((entry, i) => fs.writeFileSync(path.join(source, `${i}.json`), JSON.stringify(entry)));
await compilePack(source, path.join(work, "compiled"));
const compiled = await unpack(path.join(work, "compiled"), "compiled");
check("compilePack packs every --format foundry entry, and they unpack as written",
      isDeepStrictEqual(byId(compiled), byId(journal)));

process.exit(failures ? 1 : 0);
