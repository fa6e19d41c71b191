// Runs a Python program in MicroPython's WebAssembly port:
//   node run.mjs PACKAGE-FOLDER MODULE-FOLDER MAIN-MODULE
// The .py files of MODULE-FOLDER go into MicroPython's file system; what the
// program prints goes to standard output; an exception ends with exit code 1.
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";

const [packageFolder, moduleFolder, main] = process.argv.slice(2);
const { loadMicroPython } = await import(pathToFileURL(join(packageFolder, "micropython.mjs")).href);
const mp = await loadMicroPython({
    stdout: (line) => process.stdout.write(line + "\n"),
    stderr: (line) => process.stderr.write(line + "\n"),
});
mp.FS.mkdir("/program");
for (const name of readdirSync(moduleFolder).filter((name) => name.endsWith(".py")))
    mp.FS.writeFile("/program/" + name, readFileSync(join(moduleFolder, name)));
try {
    mp.runPython(`import sys\nsys.path.insert(0, "/program")\nimport ${main}\nprint(sys.implementation.name)`);
} catch (error) {
    process.stderr.write(String(error) + "\n");
    process.exit(1);
}
