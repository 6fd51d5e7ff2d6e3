"""`cmake --install` puts the module under the prefix's lib/python3/dist-packages,
where Debian's python3 imports it from any folder."""
import glob
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = """
import tolvane
game = tolvane.Game(3)
while not game.done:
    game.step(game.legal_actions()[0])
assert sum(game.payoffs) == 0
print(tolvane.__file__)
"""


@unittest.skipUnless(os.environ.get("TOLVANE_BUILD_DIR"), "needs the build folder (TOLVANE_BUILD_DIR)")
class Install(unittest.TestCase):
    def test_the_installed_module_imports_from_its_prefix(self):
        with tempfile.TemporaryDirectory() as work:
            prefix = os.path.join(work, "prefix")
            subprocess.run([os.environ.get("CMAKE_COMMAND", "cmake"), "--install", os.environ["TOLVANE_BUILD_DIR"],
                            "--prefix", prefix, "--component", "python"], check=True, capture_output=True)
            packages = os.path.join(prefix, "lib", "python3", "dist-packages")
            self.assertEqual(len(glob.glob(os.path.join(packages, "tolvane.*.so"))), 1)
            elsewhere = os.path.join(work, "elsewhere")
            os.mkdir(elsewhere)
            environment = dict(os.environ, PYTHONPATH=packages)
            ran = subprocess.run([os.environ.get("TOLVANE_PYTHON", sys.executable), "-c", SCRIPT], cwd=elsewhere,
                                 env=environment, check=True, capture_output=True, text=True)
            self.assertTrue(ran.stdout.strip().startswith(packages), ran.stdout)


if __name__ == "__main__":
    unittest.main()
