#!/usr/bin/env python3
"""The phone page in a real browser: headless Chromium driven by WebDriver.

Three pages join a class game served by classroom_driver on 127.0.0.1 (one
by the QR code's address, two typing the code), answer, one loses its
connection and comes back, and each reads its rank. Screenshots of the
page at 360x640 and 768x1024 are written to the folder given.

    phone_page_test.py <classroom_driver> <screenshot folder>
"""
import os
import subprocess
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ec
from selenium.webdriver.support.ui import WebDriverWait

FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run"]


class Driver:
    """The teacher's side: the game's server, one command a line."""

    def __init__(self, program):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        words = self.proc.stdout.readline().split()
        assert words and words[0] == "ready", words
        self.port, self.code, self.qr_url = words[1], words[2], words[3]

    def do(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        lines = []
        while True:
            line = self.proc.stdout.readline()
            assert line, "driver ended"
            if line.strip() == "ok":
                return lines
            lines.append(line.split())

    def stop(self):
        try:
            self.do("quit")
        except (AssertionError, BrokenPipeError):
            pass
        self.proc.wait(timeout=10)


def browser(width, height):
    options = webdriver.ChromeOptions()
    for flag in FLAGS:
        options.add_argument(flag)
    options.add_argument("--window-size=%d,%d" % (width, height))
    options.binary_location = "/usr/bin/chromium"
    page = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    # The page's own size, as on a phone (a headless window keeps a minimum width).
    page.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                         {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": True})
    return page


def wait_text(page, element_id, text, timeout=10):
    WebDriverWait(page, timeout).until(ec.text_to_be_present_in_element((By.ID, element_id), text))


def visible(page, element_id, timeout=10):
    WebDriverWait(page, timeout).until(ec.visibility_of_element_located((By.ID, element_id)))


def main():
    program, shots = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(shots, exist_ok=True)
    driver = Driver(program)
    pages = []
    try:
        small, tablet, third = browser(360, 640), browser(768, 1024), browser(360, 640)
        pages = [small, tablet, third]
        base = "http://127.0.0.1:%s/" % driver.port
        small.get(driver.qr_url)  # the QR code's address fills the code
        assert small.find_element(By.ID, "code").get_attribute("value") == driver.code
        small.save_screenshot(os.path.join(shots, "phone_join_360x640.png"))
        for page, name in ((small, "Léa"), (tablet, "Hugo"), (third, "<b>x</b>")):
            if page is not small:
                page.get(base)
                page.find_element(By.ID, "code").send_keys(driver.code)
            page.find_element(By.ID, "pseudo").send_keys(name)
            page.find_element(By.ID, "rejoindre").click()
            wait_text(page, "ecran-attente", "Regarde l'écran")
            wait_text(page, "qui", name)  # shown as typed, never as markup
        tablet.save_screenshot(os.path.join(shots, "phone_wait_768x1024.png"))

        # A wrong code and a taken name get clear French messages.
        stranger = browser(360, 640)
        pages.append(stranger)
        stranger.get(base)
        stranger.find_element(By.ID, "code").send_keys("0000" if driver.code != "0000" else "1111")
        stranger.find_element(By.ID, "pseudo").send_keys("Zoé")
        stranger.find_element(By.ID, "rejoindre").click()
        wait_text(stranger, "message", "ne correspond à aucune partie")
        stranger.find_element(By.ID, "code").clear()
        stranger.find_element(By.ID, "code").send_keys(driver.code)
        stranger.find_element(By.ID, "pseudo").clear()
        stranger.find_element(By.ID, "pseudo").send_keys("LEA")
        stranger.find_element(By.ID, "rejoindre").click()
        wait_text(stranger, "message", "déjà pris")
        stranger.save_screenshot(os.path.join(shots, "phone_name_taken_360x640.png"))
        stranger.quit()
        pages.remove(stranger)

        # Question 1 (right: 1): Léa 1, Hugo 2, the third 1.
        driver.do("open 1")
        for page in pages:
            visible(page, "reponse1")
        for page in pages:
            height = page.execute_script("return window.innerHeight")
            for n in (1, 2, 3):
                button = page.find_element(By.ID, "reponse%d" % n)
                assert button.size["height"] >= height / 4 - 1, (n, button.size, height)
        small.save_screenshot(os.path.join(shots, "phone_question_360x640.png"))
        tablet.save_screenshot(os.path.join(shots, "phone_question_768x1024.png"))
        for page, n in ((small, 1), (tablet, 2), (third, 1)):
            page.find_element(By.ID, "reponse%d" % n).click()
            visible(page, "enregistree")
        small.save_screenshot(os.path.join(shots, "phone_answered_360x640.png"))

        # Hugo's connection is lost; his page comes back by itself.
        driver.do("drop Hugo")
        wait_text(tablet, "etat", "Connexion perdue")
        wait_text(tablet, "etat", "Connecté")
        visible(tablet, "enregistree")  # the answer it had given is still taken

        # The third page is reloaded: its token brings it back.
        third.refresh()
        visible(third, "enregistree")

        driver.do("close")
        wait_text(small, "rang", "1er sur 3")
        wait_text(third, "rang", "2e sur 3")  # as right as Léa, but slower
        wait_text(tablet, "rang", "3e sur 3")
        wait_text(tablet, "verdict", "Mauvaise réponse")
        small.save_screenshot(os.path.join(shots, "phone_result_360x640.png"))
        tablet.save_screenshot(os.path.join(shots, "phone_result_768x1024.png"))

        driver.do("end")
        wait_text(small, "verdict", "Partie terminée")
        wait_text(small, "points", "100 %")
        small.save_screenshot(os.path.join(shots, "phone_end_360x640.png"))
        state = {words[1]: words[2:] for words in driver.do("state")}
        assert state["Hugo"] == ["1", "0"], state
        assert state["Léa"] == ["1", "1"], state
        print("phone page: all steps passed")
    finally:
        for page in pages:
            page.quit()
        driver.stop()


if __name__ == "__main__":
    main()
